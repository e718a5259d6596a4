#!/usr/bin/env bash
# vormel-tool message prints the kept header fields of a message file and what is derived from them.
set -euo pipefail
# shellcheck source=lib/demo.sh
source "$(dirname "$0")/lib/demo.sh"

# Windows-1252 text comes out as UTF-8; a folded Subject is joined; a name with
# a blank before the colon is no Subject; the first Resent-From is kept.
printf 'From: "M\xfcller, Hans" <h@x>\r\nSubject: Gr\xfc\xdfe\r\n\tvom See\r\nTo: demo@demohost.example\r\n'\
'Date: Mon, 12 Jan 1998 10:20:30 +0100\r\nSubject : ignored\r\nResent-From: first\r\n'\
'Resent-From: second\r\nContent-Type: text/plain; charset=iso-8859-2\r\n\r\nbody\r\n' > message
expected='From: "Müller, Hans" <h@x>
Subject: Grüße vom See
To: demo@demohost.example
Date: Mon, 12 Jan 1998 10:20:30 +0100
Resent-From: first
date=884596830
datetext=1998-01-12 04:20:30
sender=Müller, Hans
codepage=1250
headerLength=228
start=0
end=232'
diff <(echo "$expected") <("$VORMEL_TOOL" message message)

# The user's own mail lists by its recipient; DOS code-page headers are converted.
printf '\r\nFrom: Demo User <demo@demohost.example>\r\nTo: Anna <anna@example.org>\r\n'\
'X-Charset: CP850\r\nCC: J\x81rg\r\n\r\n' > own
expected='From: Demo User <demo@demohost.example>
To: Anna <anna@example.org>
CC: Jürg
X-Charset: CP850
date=0
datetext=
sender=To: Anna
codepage=850
headerLength=100
start=2
end=100'
diff <(echo "$expected") <("$VORMEL_TOOL" message own)

# A file that cannot be opened: the box on stderr and a failure.
set +e
output=$("$VORMEL_TOOL" message "$work/missing" 2>&1)
status=$?
set -e
[ "$status" -eq 2 ]
[ "$output" = "Vormel: Cannot open file $work/missing.
File error: No such file or directory" ]

echo "message: ok"
