#!/usr/bin/env bash
# Runs one test program in a home, settings, data, temporary and runtime
# directory of its own, removed afterwards: a test neither sees nor disturbs
# the user's state (a running Vormel and its single-copy socket, ~/.config,
# the key ring, a UUPC set-up named in the environment).
#   run-isolated.sh PROGRAM [ARGUMENT...]
set -uo pipefail
private=$(mktemp -d "${TMPDIR:-/tmp}/vormel-test.XXXXXX") || exit 1
trap 'rm -rf "$private"' EXIT
for dir in home config data cache state runtime tmp; do
    mkdir -m 0700 "$private/$dir" || exit 1
done
# Like /tmp, the temporary directory may be passed through by the programs a
# test hands work to under their own user (a mail transport delivering into a
# test's directory); it cannot be listed.
chmod 0711 "$private" "$private/tmp" || exit 1
export HOME="$private/home" XDG_CONFIG_HOME="$private/config" XDG_DATA_HOME="$private/data" \
       XDG_CACHE_HOME="$private/cache" XDG_STATE_HOME="$private/state" \
       XDG_RUNTIME_DIR="$private/runtime" TMPDIR="$private/tmp"
unset TEMP UUPCSYSRC UUPCUSRRC UUPCNEWS PGPPATH GNUPGHOME DBUS_SESSION_BUS_ADDRESS
"$@"
