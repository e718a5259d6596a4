#!/usr/bin/env bash
# vormel-tool config prints the configuration in its fixed format and reports set-up errors.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

eval "export $("$VORMEL_SOURCE_DIR/tools/make-demo-env.sh" "$work/demo" | tr '\n' ' ')"
cd "$work"

expected="Charset=!#\$%&'()-0123456789@^_\`abcdefghijklmnopqrstuvwxyz{}~
nodename=demohost
SpoolDir=$work/demo/spool
TempDir=$work/demo/temp
Home=$work/demo/home
Folders=$work/demo/home/mail
Name=Demo User
MailDir=$work/demo/maildir
MailExt=.spb
Mailbox=demo
Domain=demohost.example
MailServ=hub
Signature=signature.txt
BackupExt=.BAK
FileSent=
Organization=Vormel demonstration
ReplyTo=
Aliases=
backup=off
snews=on
autoinclude=on"
actual=$("$VORMEL_TOOL" config)
diff <(echo "$expected") <(echo "$actual")

# Windows-1252 values come out as UTF-8.
printf 'Mailbox=demo\r\nName=J\xf6rg\r\n' > "$work/demo/user2.rc"
UUPCUSRRC="$work/demo/user2.rc" "$VORMEL_TOOL" config | grep -qx "Name=Jörg"

# A missing directory: the box's text on stderr, exit status 2.
rm -rf "$work/demo/temp"
set +e
err=$("$VORMEL_TOOL" config 2>&1 >/dev/null)
status=$?
set -e
[ "$status" -eq 2 ]
[ "$err" = "Bad UUPC setup.
Directory does not exist:
$work/demo/temp" ]

# Neither variable set and no UUPCUSR.RC here.
set +e
err=$(env -u UUPCSYSRC -u UUPCUSRRC "$VORMEL_TOOL" config 2>&1 >/dev/null)
status=$?
set -e
[ "$status" -eq 2 ]
[[ "$err" == "DOS environment variable 'UUPCSYSRC' is not defined."* ]]
echo "config: ok"
