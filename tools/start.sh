#!/usr/bin/env bash
# Installs what is needed, builds and starts the program. Without UUPCSYSRC and
# UUPCUSRRC in the environment it runs on a demo UUPC environment in the user's
# data directory.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/install-deps.sh"
"$top/tools/build.sh" "$top/build"
if [ -z "${UUPCSYSRC:-}" ] || [ -z "${UUPCUSRRC:-}" ]; then
    demo="${XDG_DATA_HOME:-$HOME/.local/share}/vormel/demo"
    eval "export $("$top/tools/make-demo-env.sh" "$demo" | tr '\n' ' ')"
    echo "Using the demo environment in $demo"
fi
exec "$top/build/src/vormel"
