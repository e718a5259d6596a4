#!/usr/bin/env bash
# Installs what is needed, builds and runs every test: once in a normal build and
# once built with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/install-deps.sh"

"$top/tools/build.sh" "$top/build"
(cd "$top/build" && ctest --output-on-failure -j "$(nproc)")

"$top/tools/build.sh" "$top/build-asan" -DVORMEL_SANITIZE=ON -DVORMEL_BUILD_BENCH=OFF
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS=suppressions=$top/tests/lsan.supp
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd "$top/build-asan" && ctest --output-on-failure -j "$(nproc)")

# The fuzz targets, built with clang, each run once over its seed corpus.
CC=clang CXX=clang++ cmake -S "$top" -B "$top/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVORMEL_FUZZ=ON -DVORMEL_SANITIZE=ON -DVORMEL_BUILD_BENCH=OFF -DVORMEL_WERROR=ON
fuzz_targets=$(cd "$top/build-fuzz" && ninja -t targets all | sed -n 's/^\(fuzz_[A-Za-z0-9]*\): .*/\1/p' | sort -u)
ninja -C "$top/build-fuzz" -j "$(nproc)" $fuzz_targets
(cd "$top/build-fuzz" && ctest --output-on-failure -j "$(nproc)" -R '^fuzz\.')
echo "All tests passed."
