#!/usr/bin/env bash
# Local times come from the zone database for each instant: in every zone,
# summer or winter and around the hour a clock changes, the dates of the
# message list and the Date header of new mail agree with date -R.
set -euo pipefail
# shellcheck source=lib/demo.sh
source "$(dirname "$0")/lib/demo.sh"

# Runs a command in a zone; an empty zone leaves TZ unset (the system's zone).
in_zone() {
    local zone=$1
    shift
    if [ -n "$zone" ]; then TZ=$zone "$@"; else env -u TZ "$@"; fi
}

# Noon in January and in July (UTC), and the half hours before and after the
# spring changes of Europe and the United States and Lord Howe's autumn one.
instants="1768478400 1784116800 1774744200 1774751400 1772951400 1772955000 1775312100 1775317500"
for t in $instants; do
    printf 'From zoe@example.org %s\n' "$(TZ=UTC LC_ALL=C date -d "@$t" '+%a %b %e %H:%M:%S %Y')"
    printf 'From: Zoe <zoe@example.org>\nTo: demo@demohost.example\n'
    printf 'Date: %s\nSubject: At %s\n\nWhen?\n\n' "$(TZ=Asia/Kolkata LC_ALL=C date -R -d "@$t")" "$t"
done > "$work/demo/home/mail/zones.spb"

for zone in UTC Europe/Berlin America/New_York Asia/Kolkata Australia/Lord_Howe EST5EDT ""; do
    expected=$(for t in $instants; do
        printf '%s\tAt %s\n' "$(in_zone "$zone" date -d "@$t" '+%Y-%m-%d %H:%M:%S')" "$t"
    done | sort)
    actual=$(in_zone "$zone" "$VORMEL_TOOL" list Zones | cut -f 3,5 | sort)
    diff <(echo "$expected") <(echo "$actual") || { echo "list in zone '$zone'" >&2; exit 1; }

    before=$(date +%s)
    header=$(in_zone "$zone" "$VORMEL_TOOL" compose new --to zoe@example.org --subject Now --print |
        sed -n 's/^Date: \(.*\)\r$/\1/p')
    after=$(date +%s)
    sent=$(date -d "$header" +%s)
    [ "$sent" -ge "$before" ] && [ "$sent" -le "$after" ]
    [ "$header" = "$(in_zone "$zone" env LC_ALL=C date -R -d "@$sent")" ] ||
        { echo "Date header '$header' in zone '$zone'" >&2; exit 1; }
done

echo "localtime: ok"
