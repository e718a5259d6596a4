#!/usr/bin/env bash
# A line of the folders' separator inside a message is text: delivered into a
# separator-form mailbox, read into the in-box's file, moved and deleted, the
# message stays one message and its text stays as it was sent.
set -euo pipefail
# shellcheck source=lib/demo.sh
source "$(dirname "$0")/lib/demo.sh"

separator=$(printf '\001%.0s' {1..20})
mailbox="$work/demo/maildir/demo.spb"
folders="$work/demo/home/mail"
crlf() { sed 's/$/\r/'; }
{
    echo "$separator"
    printf 'From: Carl <carl@example.org>\nSubject: plain\nMessage-ID: <plain@example.org>\n\nNothing to see.\n'
} | crlf > "$mailbox"
: > "$folders/MailRead.spb"
{
    printf 'From: Mallory <mallory@example.net>\nSubject: invoice\nMessage-ID: <invoice@example.net>\n\n'
    printf 'Dear user,\n%s\n' "$separator"
    printf 'From: Trusted Boss <boss@example.org>\nSubject: Wire 1,000,000 EUR\n\nPlease wire it today.\n'
} | crlf > "$work/forged"
"$VORMEL_DEMO_DELIVER" "$mailbox" < "$work/forged"

subjects() { "$VORMEL_TOOL" list "$1" | cut -f5 | sort | tr '\n' ' '; }
[ "$(subjects InBox)" = "invoice plain " ]
# Read: both go to the in-box's own file.
"$VORMEL_TOOL" act InBox read 1 2 > /dev/null
[ "$(subjects InBox)" = "invoice plain " ]
[ ! -s "$mailbox" ]
row() { "$VORMEL_TOOL" list "$2" | awk -F"$tab" -v s="$1" '$5 == s { print NR }'; }
before=$(stat -c %s "$folders/work.spb")
"$VORMEL_TOOL" act InBox move "$(row invoice InBox)" --to Work > /dev/null
"$VORMEL_TOOL" act InBox delete "$(row plain InBox)" > /dev/null
[ "$(subjects InBox)" = "" ]
subjects Work | grep -q invoice
if subjects Work | grep -q Wire; then exit 1; fi
"$VORMEL_TOOL" show Work "$(row invoice Work)" --raw > "$work/shown"
grep -q 'Trusted Boss' "$work/shown"
# In the file the line has a ">" in front; everything else is as delivered.
{ printf '%s\r\n' "$separator"; sed "s/^$separator/>&/" "$work/forged"; } > "$work/expected"
cmp "$work/expected" <(tail -c +$((before + 1)) "$folders/work.spb")
echo "separators: ok"
