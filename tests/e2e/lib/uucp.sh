# Sourced after demo.sh by the scripts that hand news to Taylor UUCP: a
# private UUCP configuration in $work/uucp whose local system is the demo's
# nodename and whose one neighbour is its MailServ ("hub", never called), and
# a "uux" first on PATH that runs the real uux with that configuration.
# Taylor UUCP does its work as the uucp user when started by root, which may
# not read the program's private files; as root the scripts therefore run
# the programs as an ordinary user through as_user, owning all of $work.
uucp="$work/uucp"
mkdir -p "$uucp/spool" "$uucp/pub" "$uucp/lock" "$work/bin"
cat > "$uucp/config" <<CONFIG
nodename demohost
spool $uucp/spool
pubdir $uucp/pub
lockdir $uucp/lock
logfile $uucp/Log
statfile $uucp/Stats
debugfile $uucp/Debug
sysfile $uucp/sys
portfile $uucp/port
dialfile $uucp/dial
CONFIG
printf 'system hub\ntime never\n' > "$uucp/sys"
: > "$uucp/port"
: > "$uucp/dial"
real_uux=$(command -v uux) || { echo "Taylor UUCP's uux is not installed (tools/install-deps.sh)" >&2; exit 1; }
cat > "$work/bin/uux" <<WRAPPER
#!/bin/sh
exec "$real_uux" -I "$uucp/config" "\$@"
WRAPPER
chmod 755 "$work/bin/uux"
export PATH="$work/bin:$PATH"

if [ "$(id -u)" -eq 0 ]; then
    # The user's work files go to a temporary directory of its own.
    mkdir -p "$work/user-tmp"
    chown -R 65534:65534 "$work"
    as_user() {
        TMPDIR="$work/user-tmp" setpriv --reuid=65534 --regid=65534 --clear-groups "$@" < /dev/null
    }
else
    as_user() { "$@" < /dev/null; }
fi

# The jobs waiting in the private spool, as uustat lists them.
uucp_jobs() { as_user uustat -I "$uucp/config" -a; }
