#!/usr/bin/env bash
# vormel-tool viewer prints the viewer look-up of a type; vormel-tool view
# does what an item's open button does: file, virus check, viewer.
set -euo pipefail
# shellcheck source=lib/demo.sh
source "$(dirname "$0")/lib/demo.sh"

export TEMP="$work/temp"
mkdir -p "$TEMP"
bin="$VORMEL_SOURCE_DIR/tests/fixtures/bin"
printf 'image/jpeg jpg\n' > "$work/mime.types"
printf 'image/jpeg; %s --jpeg %%s\n' "$bin/fake-viewer" > "$work/mailcap"
export VORMEL_MIME_TYPES="$work/mime.types" VORMEL_MAILCAP="$work/mailcap" VORMEL_MIME_INFO="$work"
export FAKE_VIEWER_LOG="$work/viewer.log"
settings="$work/demo/home/mail/VORMEL.INI"

diff <(echo "1${tab}${tab}txt${tab}(Type is text/plain)") <("$VORMEL_TOOL" viewer text/plain)
diff <(echo "2${tab}$bin/fake-viewer --jpeg${tab}jpg${tab}image/jpeg") <("$VORMEL_TOOL" viewer Image/JPEG)
diff <(echo "0${tab}${tab}${tab}(Type is X/Y)") <("$VORMEL_TOOL" viewer X/Y)
printf '[MIME Viewers]\r\nText/X-Notes="%s" "two words" *.notes\r\n' "$bin/fake-viewer" > "$settings"
diff <(echo "3${tab}\"$bin/fake-viewer\" \"two words\"${tab}notes${tab}NOTES file") \
    <("$VORMEL_TOOL" viewer text/x-notes)

# The notes attachment of the picture message opens in the configured viewer.
"$VORMEL_TOOL" view Features 4 3
for _ in $(seq 100); do [ -e "$FAKE_VIEWER_LOG" ] && break; sleep 0.1; done
[ "$(sed -n 1p "$FAKE_VIEWER_LOG")" = "two words" ]
case "$(sed -n 2p "$FAKE_VIEWER_LOG")" in "$TEMP"/vormel-*/MAIL*.notes) ;; *) exit 1 ;; esac
# A text part reaches the program as a text file of this system: UTF-8, LF line ends.
[ "$(cat "$FAKE_VIEWER_LOG.file")" = "$(printf 'Day 1: Sevilla\nDay 2: Cordoba')" ]

# A scanner that finds a virus stops the viewer; a missing one too.
rm -f "$FAKE_VIEWER_LOG"
printf '[Virus Detection]\r\nVirus scanner=%s --delete *.*\r\nScan extensions=notes\r\n' \
    "$bin/fake-scanner" >> "$settings"
set +e
errors=$("$VORMEL_TOOL" view Features 4 3 2>&1)
status=$?
set -e
[ "$status" -eq 1 ]
[ "$errors" = "$(printf 'Message contains a virus.\nYou should warn the sender about it.')" ]
[ ! -e "$FAKE_VIEWER_LOG" ]

# Without a viewer for the type, or with one that cannot start: the reported text.
set +e
errors=$("$VORMEL_TOOL" view Features 4 2 2>&1)
status=$?
set -e
[ "$status" -eq 1 ]
[ "$errors" = "No viewer configured for MIME type image/gif." ]
printf '[MIME Viewers]\r\nText/X-Notes=%s *.notes\r\n' "$bin/not-executable" > "$settings"
set +e
errors=$("$VORMEL_TOOL" view Features 4 3 2>&1)
status=$?
set -e
[ "$status" -eq 1 ]
[ "$(echo "$errors" | head -n 1)" = "Unable to open viewer." ]

echo "view: ok"
