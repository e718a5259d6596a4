#!/usr/bin/env bash
# Lists the in-box of a generated From-line mailbox of 100 000 messages (about
# 330 MB) with vormel-tool and opens the same file with mutt sorted by
# threads, and reports the wall time and the peak memory of both.
#
# Usage: bench/compare-mutt.sh [BUILD_DIR] [COUNT]
#   BUILD_DIR  a Release or RelWithDebInfo build (default: build-rel)
#   COUNT      messages in the mailbox (default: 100000)
# Needs /usr/bin/mutt, /usr/bin/time and script(1).
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$source_dir/build-rel}" && pwd)
count=${2:-100000}
for program in "$build/bench/bench_make_mailbox" "$build/src/vormel-tool" /usr/bin/mutt \
               /usr/bin/time /usr/bin/script; do
    [ -x "$program" ] || { echo "missing: $program (mutt: apt-get install mutt)" >&2; exit 2; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/vormel-compare-XXXXXX")
trap 'rm -rf "$work"' EXIT

# A UUPC environment whose mailbox is the generated one.
eval "export $("$source_dir/tools/make-demo-env.sh" "$work/env" | tr '\n' ' ')"
export XDG_CONFIG_HOME="$work/config" TZ=UTC
mkdir -p "$XDG_CONFIG_HOME/vormel"
mailbox="$work/env/maildir/demo.spb"
"$build/bench/bench_make_mailbox" "$count" "$mailbox"
size=$(stat -c %s "$mailbox")

# Wall time in seconds and peak memory in kB of a command, from GNU time.
measure() {
    /usr/bin/time -f '%e %M' -o "$work/time" "$@" > /dev/null 2> "$work/stderr" ||
        { cat "$work/stderr" >&2; exit 1; }
    cat "$work/time"
}

# The first run only warms the page cache, so both read the file from memory.
cat "$mailbox" > /dev/null

# mutt needs a terminal: script gives it one. It draws the index sorted by
# threads, then quits; it has neither configuration nor header cache.
cat > "$work/mutt.sh" <<MUTT
#!/usr/bin/env bash
export TERM=xterm HOME="$work"
exec /usr/bin/mutt -n -F /dev/null -R -e 'set folder="$work"' -e 'set sort=threads' \
    -e 'push <quit>' -f "$mailbox"
MUTT
chmod +x "$work/mutt.sh"
read -r mutt_time mutt_kb < <(measure /usr/bin/script -qec "$work/mutt.sh" /dev/null)
read -r our_time our_kb < <(measure "$build/src/vormel-tool" list InBox)
rows=$("$build/src/vormel-tool" list InBox | wc -l)

mb=$(awk -v s="$size" 'BEGIN { printf "%.1f", s / 1e6 }')
echo "mailbox: $count messages, $mb MB; vormel-tool listed $rows rows"
awk -v t="$mutt_time" -v k="$mutt_kb" -v s="$size" -v n="$count" 'BEGIN {
    printf "mutt 2.2 (sort=threads): %6.2f s  %7.1f MB/s  %8.0f messages/s  peak %6.1f MB\n",
           t, s / 1e6 / t, n / t, k / 1024 }'
awk -v t="$our_time" -v k="$our_kb" -v s="$size" -v n="$count" 'BEGIN {
    printf "vormel-tool list InBox:  %6.2f s  %7.1f MB/s  %8.0f messages/s  peak %6.1f MB\n",
           t, s / 1e6 / t, n / t, k / 1024 }'
awk -v a="$our_time" -v b="$mutt_time" -v x="$our_kb" -v y="$mutt_kb" 'BEGIN {
    printf "time %.2f of mutt'"'"'s (target at most 0.50), memory %.2f of mutt'"'"'s (target at most 1.00)\n",
           a / b, x / y }'
