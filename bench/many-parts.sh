#!/usr/bin/env bash
# Times vormel-tool on shapes a sender or a long-time user controls, in a
# demo environment of its own: showing and replying to a message of COUNT
# tiny parts (default 10 000, about 500 kB), and listing 2 000 stored mail
# rules. Usage: bench/many-parts.sh [BUILD_DIR] [COUNT]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
count=${2:-10000}
tool=$build/src/vormel-tool
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
eval "export $("$top/tools/make-demo-env.sh" "$work/demo" | tr '\n' ' ')"
export TEMP="$work/temp"
mkdir "$TEMP"

{
    printf '\1%.0s' {1..20}
    printf '\r\nFrom: Many <many@example.org>\r\nTo: demo@demohost.example\r\n'
    printf 'Subject: many parts\r\nMIME-Version: 1.0\r\n'
    printf 'Content-Type: multipart/mixed; boundary=b\r\n\r\n'
    for ((i = 0; i < count; i++)); do
        printf -- '--b\r\nContent-Type: application/x-part%d\r\n\r\np%d\r\n' $((i % 50)) "$i"
    done
    printf -- '--b--\r\n'
} > "$work/demo/home/mail/many.spb"

ini="$work/demo/home/mail/VORMEL.INI"
for ((n = 1; n <= 2000; n++)); do
    printf '[Mail Rule %d]\r\nSubject=rule %d\r\nSubjectOper=contains\r\nActions=4\r\nNotification=n\r\n' \
        "$n" "$n"
done >> "$ini"

# Elapsed time and the processor time the command itself took (a busy
# machine stretches the first, not the second).
timed() {
    /usr/bin/time -f "%e s elapsed, %U s user, %S s system: ${*:2}" "$@" > /dev/null
}
timed "$tool" show Many 1
timed "$tool" compose reply Many 1 --print
timed "$tool" rules
