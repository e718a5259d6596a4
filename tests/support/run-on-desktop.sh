#!/usr/bin/env bash
# Runs one window test on a desktop of its own: a private X server (Xvfb) with
# the openbox window manager, the program on Qt's xcb platform, so that real
# pointer and keyboard events (xdotool) reach it as on a user's screen.
#   run-on-desktop.sh PROGRAM [ARGUMENT...]
set -uo pipefail
if [ "${1:-}" != --inside ]; then
    for tool in xvfb-run openbox xdotool xprop; do
        command -v "$tool" >/dev/null ||
            { echo "$tool is missing: tools/install-deps.sh installs it" >&2; exit 1; }
    done
    exec xvfb-run -a -s "-screen 0 1280x900x24" bash "$0" --inside "$@"
fi
shift
openbox >/dev/null 2>&1 &
wm=$!
# The window manager is up once it has announced itself on the root window.
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
QT_QPA_PLATFORM=xcb "$@"
status=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit "$status"
