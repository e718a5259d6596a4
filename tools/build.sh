#!/usr/bin/env bash
# Configures and builds one build tree, warnings being errors: build.sh DIR [extra cmake arguments]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=$1
shift
# ccache, where the machine has it, only saves time on rebuilds.
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORMEL_WERROR=ON "${launcher[@]}" "$@"
ninja -C "$dir" -j "$(nproc)"
