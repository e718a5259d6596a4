#!/usr/bin/env bash
# vormel-tool show prints the items that viewing a row builds; vormel-tool
# save writes a registered item as its save button would.
set -euo pipefail
# shellcheck source=lib/demo.sh
source "$(dirname "$0")/lib/demo.sh"

# The desktop's associations: a stand-in program for HTML, nothing else.
printf 'text/html html htm\n' > "$work/mime.types"
printf 'text/html; browser %%s\n' > "$work/mailcap"
export VORMEL_MIME_TYPES="$work/mime.types" VORMEL_MAILCAP="$work/mailcap" VORMEL_MIME_INFO="$work"
show() { "$VORMEL_TOOL" show Features "$@"; }

# Rows, newest first: partial, CP850, Latin-2, picture, Latin-1, uuencode,
# embedded, alternative.
expected="box
  header Subject: Pictures from the trip, at last
  header From: Carla Gomez <carla@example.com>
  header To: demo@demohost.example
  header Date: Thu, 10 Dec 2026 08:00:00 -0500
  text us-ascii -1 0
  | Here is the sunset, and my notes of the route.
  picture 32x24 4
  attachment text/x-notes | Notes of the route | (Type is text/x-notes)"
diff <(echo "$expected") <(show 4)

expected="  text  850 0
  | Schöne Grüße aus München, schärfer Café!
  | +---+
  | ¦ ok ¦
  | +---+"
diff <(echo "$expected") <(show 2 | tail -n 5)
diff <(echo "  header Subject: Pozdrowienia z Łodzi") <(show 3 | sed -n 2p)
diff <(echo "  text ISO-8859-2 1250 1") <(show 3 | sed -n 6p)

# The parts of a message sent in two parts are shown as one message.
expected="  | The first part ends here,
  | and the second part carries the rest: both are shown as one message."
diff <(echo "$expected") <(show 1 | tail -n 2)

expected="  attachment Text/Plain | uudemo.txt (uuencoded) | (Type is Text/Plain)"
diff <(echo "$expected") <(show 6 | grep attachment)
# The forwarded message in a box of its own below the covering text.
expected="  text  1252 0
  | Dora's minutes, as promised.
  box
    header Subject: Minutes of Monday's meeting"
diff <(echo "$expected") <(show 7 | sed -n 6,9p)
# With a browser for HTML, the alternative's last part is the one shown.
diff <(echo "  attachment text/html |  | text/html") <(show 8 | tail -n 1)

# The raw view: the message's own text.
diff <(printf 'box\n  text  -1 0\n  | From: Carla Gomez <carla@example.com>\n') <(show 4 --raw | head -n 3)

# Saving: the picture and the attachment decoded, the uuencoded file decoded.
"$VORMEL_TOOL" save Features 4 2 "$work/sunset.gif"
[ "$(head -c 6 "$work/sunset.gif")" = GIF87a ]
"$VORMEL_TOOL" save Features 4 3 "$work/route.txt"
# A text part is saved as a text file of this system: UTF-8, LF line ends.
[ "$(cat "$work/route.txt")" = "$(printf 'Day 1: Sevilla\nDay 2: Cordoba')" ]
"$VORMEL_TOOL" save Features 6 2 "$work/uu.txt"
[ "$(cat "$work/uu.txt")" = "Vormel demo file: this text travelled uuencoded." ]

# A text view has nothing to save; a row that does not exist fails.
set +e
"$VORMEL_TOOL" save Features 4 1 "$work/none" 2>/dev/null
[ $? -eq 2 ]
show 99 2>/dev/null
[ $? -eq 2 ]
set -e
[ ! -e "$work/none" ]

# A pending error goes to stderr as its box text, with exit status 1.
printf 'From a b\r\nSubject: odd\r\nContent-Type: multipart/encrypted; boundary=b; protocol=x/y\r\n\r\n--b\r\n\r\nx\r\n--b--\r\n' \
    > "$work/demo/home/mail/odd.spb"
set +e
errors=$("$VORMEL_TOOL" show Odd 1 2>&1 >/dev/null)
status=$?
set -e
[ "$status" -eq 1 ]
[ "$errors" = "Unknown encryption method: x/y" ]

echo "show: ok"
