#!/usr/bin/env bash
# vormel-tool scandate prints the scanned fields and the parsed time value.
set -euo pipefail
export TZ=EST5EDT

check() {
    local expected=$1
    shift
    local actual
    actual=$("$VORMEL_TOOL" scandate "$@" 2>&1)
    diff <(echo "$expected") <(echo "$actual")
}

# The UTC clock time; read as local time (winter time here, five hours behind UTC).
check "count=7 tm=1998-01-12 09:20:30
time=884614830" wdMyhmsz "Mon, 12 Jan 1998 10:20:30 +0100"

check "count=5 tm=2005-01-12 10:20:00
time=1105543200" wdMyhmsz "12 Jan 05 10:20 GMT"

# No comma after the weekday: nothing is read.
check "count=0 tm=1900-01-00 00:00:00
time=0" wdMyhmsz "Mon 12 Jan 1998"

# An unknown code letter is reported and skipped; two fields are not a date.
check "Vormel Warning: Bad Date scan code
Vormel Warning: Bad Date scan code
count=2 tm=1900-02-12 00:00:00
time=0" dXM "12 Feb"

echo "scandate: ok"
