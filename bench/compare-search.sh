#!/usr/bin/env bash
# Searches a generated From-line mailbox of 100 000 messages (about 330 MB)
# with bench_search (a subject search of the listed in-box, text searches of
# every message on two threads) and, in the same run, with grep -c over the
# file, and with mutt's limit (~s and ~b) when mutt is installed.
#
# Usage: bench/compare-search.sh [BUILD_DIR] [COUNT]
#   BUILD_DIR  a Release or RelWithDebInfo build (default: build-rel)
#   COUNT      messages in the mailbox (default: 100000)
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$source_dir/build-rel}" && pwd)
count=${2:-100000}
for program in "$build/bench/bench_make_mailbox" "$build/bench/bench_search" /usr/bin/time; do
    [ -x "$program" ] || { echo "missing: $program" >&2; exit 2; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/vormel-search-XXXXXX")
trap 'rm -rf "$work"' EXIT

# A UUPC environment whose mailbox is the generated one.
eval "export $("$source_dir/tools/make-demo-env.sh" "$work/env" | tr '\n' ' ')"
export XDG_CONFIG_HOME="$work/config" TZ=UTC
mkdir -p "$XDG_CONFIG_HOME/vormel"
mailbox="$work/env/maildir/demo.spb"
"$build/bench/bench_make_mailbox" "$count" "$mailbox" > /dev/null
size=$(stat -c %s "$mailbox")

# A word of every subject, a word of most texts and one of none.
subject_word=weekly
common_word=tomorrow
rare_word=quarterly

echo "mailbox: $count messages, $(awk -v s="$size" 'BEGIN { printf "%.1f", s / 1e6 }') MB;" \
     "load average $(cut -d' ' -f1-3 /proc/loadavg)"
# Every reader finds the file in the page cache.
cat "$mailbox" > /dev/null

"$build/bench/bench_search" InBox "$subject_word" "$common_word" "$rare_word"

# Wall time of a command in seconds, from GNU time, and what it printed.
timed() {
    /usr/bin/time -q -f '%e' -o "$work/time" "$@" > "$work/out" 2> /dev/null || true
    printf '%s s, prints %s\n' "$(cat "$work/time")" "$(head -c 40 "$work/out")"
}
for word in "$subject_word" "$common_word" "$rare_word"; do
    echo "grep -c $word:   $(timed grep -c "$word" "$mailbox")"
    echo "grep -ci $word:  $(timed grep -ci "$word" "$mailbox")"
done

if [ -x /usr/bin/mutt ] && [ -x /usr/bin/script ]; then
    # mutt needs a terminal: script gives it one. It opens the file, limits
    # the index by the pattern, then quits; it has no configuration.
    mutt_limit() {
        cat > "$work/mutt.sh" <<MUTT
#!/usr/bin/env bash
export TERM=xterm HOME="$work"
exec /usr/bin/mutt -n -F /dev/null -R -e 'set folder="$work"' \
    -e 'push "<limit>$1<enter><quit>"' -f "$mailbox"
MUTT
        chmod +x "$work/mutt.sh"
        timed /usr/bin/script -qec "$work/mutt.sh" /dev/null | cut -d, -f1
    }
    echo "mutt open only:         $(mutt_limit '~A')"
    echo "mutt limit ~s $subject_word: $(mutt_limit "~s $subject_word")"
    echo "mutt limit ~b $rare_word: $(mutt_limit "~b $rare_word")"
else
    echo "mutt: not installed (apt-get install mutt), left out"
fi
