#!/usr/bin/env bash
# vormel-tool folders builds the folder set and prints one line per folder.
set -euo pipefail
# shellcheck source=lib/demo.sh
source "$(dirname "$0")/lib/demo.sh"

# The demo: new mail in the in-box, a draft, a job in the spool (found under
# its DOS names), folders of the user's own, and the newsgroups after them.
expected="InBox${tab}inbox${tab}new${tab}-${tab}1044
Drafts${tab}drafts${tab}-${tab}-${tab}111
Outbox${tab}outbox${tab}-${tab}-${tab}229
Features${tab}user${tab}-${tab}-${tab}14331
Work${tab}user${tab}-${tab}-${tab}513
Demo.local${tab}news${tab}new${tab}-${tab}251
comp.mail.uupc${tab}news${tab}new${tab}-${tab}1337
rec.humor${tab}news${tab}new${tab}-${tab}469"
diff <(echo "$expected") <("$VORMEL_TOOL" folders)
[ -e "$work/demo/home/mail/MailRead.spb" ]

# Display names from the settings file, the sent-mail folder created for
# FileSent, and folders without mail.
folders="$work/demo/home/mail"
printf '[Vormel Folder Names]\r\nWork=Jobs\r\nOutbox=Waiting\r\n' > "$folders/VORMEL.INI"
printf 'FileSent=copies\r\n' >> "$work/demo/user.rc"
: > "$work/demo/maildir/demo.spb"
rm "$folders/draft000.tmp"
expected="InBox${tab}inbox${tab}-${tab}empty${tab}0
Drafts${tab}drafts${tab}-${tab}empty${tab}0
Waiting${tab}outbox${tab}-${tab}-${tab}229
Copies${tab}user${tab}-${tab}empty${tab}0
Features${tab}user${tab}-${tab}-${tab}14331
Jobs${tab}user${tab}-${tab}-${tab}513"
diff <(echo "$expected") <(env -u UUPCNEWS "$VORMEL_TOOL" folders)
[ -e "$folders/copies.spb" ]

# Without a configuration: the set-up error on stderr, exit status 2.
set +e
output=$(UUPCSYSRC="$work/missing.rc" "$VORMEL_TOOL" folders 2>&1)
status=$?
set -e
[ "$status" -eq 2 ]
[ -n "$output" ]

echo "folders: ok"
