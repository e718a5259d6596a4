#!/usr/bin/env bash
# vormel-tool compose refuses what the Send window refuses, before anything is
# handed over: recipient lists that are no address lists and attached files
# that are gone (exit 2, the window's text on stderr). Mail goes whole unless
# the user set a limit; every message handed over has a Message-ID of its
# own, which the sent-mail copy keeps.
set -euo pipefail
# shellcheck source=lib/demo.sh
source "$(dirname "$0")/lib/demo.sh"
demo="$work/demo"
settings="$demo/home/mail/VORMEL.INI"
deliver=$(sed -n 's/^Sendmail=//p' "$settings" | tr -d '\r')
handed="$work/handed"
printf "[Settings]\r\nSendmail=/bin/sh -c 'cat >> %s'\r\n" "$handed" > "$settings"
echo 'Hello.' > body.txt

# compose OPTION... with the result's status in $status and stderr in $errors.
compose() {
    set +e
    errors=$("$VORMEL_TOOL" compose new --subject s --body body.txt "$@" 2>&1 > "$work/printed")
    status=$?
    set -e
}

# Lists that are no address lists, and the entry each names.
while IFS='|' read -r to entry; do
    for action in --send --print; do
        compose --to "$to" "$action"
        [ "$status" -eq 2 ] || { echo "$to $action: exit status $status" >&2; exit 1; }
        [ "$errors" = "Input Error: Not a valid address in the To field:
$entry" ] || { echo "$to: $errors" >&2; exit 1; }
        [ ! -s "$work/printed" ] && [ ! -e "$handed" ]
    done
done <<'LISTS'
john doe at example,,@@bad|john doe at example
anna@example.org, @@bad|@@bad
Anna <anna@example.org|Anna <anna@example.org
anna@example.org bert@example.net|anna@example.org bert@example.net
"Anna <anna@example.org>|"Anna <anna@example.org>
anna@example..org|anna@example..org
LISTS
compose --to anna@example.org --cc 'bert@' --send
[ "$status" -eq 2 ] && [ "$errors" = "Input Error: Not a valid address in the CC field:
bert@" ]
compose --to '   ' --send
[ "$status" -eq 2 ] && [ "$errors" = "Input Error: The message has no recipient." ]
compose --to '   ' --print
[ "$status" -eq 0 ]
[ ! -e "$handed" ]

# Lists that are: names, quoted names with commas, comments, groups.
while IFS='|' read -r to header; do
    compose --to "$to" --print
    [ "$status" -eq 0 ] || { echo "$to: $errors" >&2; exit 1; }
    grep -qxF "To: $header"$'\r' "$work/printed" || { echo "$to" >&2; exit 1; }
done <<'LISTS'
anna@example.org|anna@example.org
 Anna Andersen <anna@example.org> ,, bert@example.net|Anna Andersen <anna@example.org>, bert@example.net
"Andersen, Anna" <anna@example.org>|"Andersen, Anna" <anna@example.org>
anna@example.org (Anna)|anna@example.org (Anna)
Friends: anna@example.org, bert@example.net;|Friends: anna@example.org, bert@example.net;
demo|demo
LISTS

# An attached file that has gone is named, and nothing is handed over.
printf 'GIF89a' > photo.gif
compose --to anna@example.org --attach photo.gif --attach "$work/gone.gif" --send
[ "$status" -eq 2 ] && [ "$errors" = "Send Error: The attached file cannot be read:
$work/gone.gif
The message was not sent." ] && [ ! -e "$handed" ]

# A message of half a megabyte goes whole without a setting; a limit the user
# set still splits it.
head -c 400000 /dev/urandom | base64 > big.txt
compose --to anna@example.org --attach big.txt --send
[ "$status" -eq 0 ] && [ "$(grep -c '^X-Mailer: Vormel' "$handed")" -eq 1 ]
grep -q '^Content-Type: Multipart/Mixed' "$handed"
rm "$handed"
sed -i 's/^\[Settings\]\r$/&\nMax Send Msg kB=64\r/' "$settings"
compose --to anna@example.org --attach big.txt --send
[ "$status" -eq 0 ] && [ "$(grep -c '^Content-Type: Message/Partial' "$handed")" -gt 1 ]
rm "$handed"

# Each message handed over has its own Message-ID; the copy that FileSent
# keeps in the sent-mail folder has it too.
printf '[Settings]\r\nSendmail=%s\r\n' "$deliver" > "$settings"
printf 'FileSent=copies\r\n' >> "$demo/user.rc"
"$VORMEL_TOOL" compose new --to anna@example.org --subject 'Copy kept' --body body.txt --send
"$VORMEL_TOOL" compose new --to anna@example.org --subject 'Copy kept' --body body.txt --send
"$VORMEL_TOOL" list Copies | grep -q "${tab}Copy kept\$"
ids=$(grep -A8 '^Subject: Copy kept' "$demo/maildir/demo.spb" | sed -n 's/^Message-ID: \(<[0-9a-f]*@demohost\.example>\)\r$/\1/p')
[ "$(echo "$ids" | wc -l)" -eq 2 ] && [ "$(echo "$ids" | sort -u | wc -l)" -eq 2 ]

echo "sendchecks: ok"
