#!/usr/bin/env bash
# Posting news with vormel-tool compose post and followup: the article is
# stored into every chosen group (one history line for a cross-post), queued
# for the news server through Taylor UUCP's uux unless all its groups are
# local, and listed; vormel-tool cancel withdraws the user's own article.
set -euo pipefail
# shellcheck source=lib/demo.sh
source "$(dirname "$0")/lib/demo.sh"
# shellcheck source=lib/uucp.sh
source "$(dirname "$0")/lib/uucp.sh"

news="$work/demo/news"
tool() { as_user "$VORMEL_TOOL" "$@"; }
jobs() { uucp_jobs | grep -c "Executing rnews" || true; }

# A local and a remote group: stored in both, one history line, one rnews job
# for the server whose queued copy is the article.
printf 'Hello, both groups.\n' > "$work/body.txt"
chmod 644 "$work/body.txt"
tool compose post --groups demo.local,COMP.MAIL.UUPC --subject "Cross-posted" \
    --keywords "demo, test" --body "$work/body.txt" --send
tool list Demo.local | grep -q "${tab}Demo User${tab}Cross-posted$"
tool list comp.mail.uupc | grep -q "${tab}Demo User${tab}Cross-posted$"
id=$(grep "^Message-ID: " "$news/NEWSBASE/DEMOLOCL" | tail -n1 | cut -d' ' -f2)
[ "$(grep -c "^$id " "$news/HISTORY")" -eq 1 ]
grep -q "^$id [0-9]* Demo.local 00000002  comp.mail.uupc 00000006  $" "$news/HISTORY"
[ "$(jobs)" -eq 1 ]
queued=$(grep -l "^Subject: Cross-posted" "$uucp"/spool/hub/D./*)
grep -q "^Newsgroups: Demo.local,comp.mail.uupc$" "$queued"
grep -q "^Keywords: demo, test$" "$queued"
grep -q "^Date: .* GMT$" "$queued"

# Local groups only: stored, no uux.
tool compose post --groups Demo.local --subject "Only here" --body "$work/body.txt" --send
tool list Demo.local | grep -q "${tab}Only here$"
[ "$(jobs)" -eq 1 ]

# A follow-up goes where Followup-To says, with the references of the thread
# and the reply subject, else to the article's groups; the expiry typed as the
# Post window takes it (local time, the program's zone with its summer hour).
printf 'From: Jan <jan@example.org>\nNewsgroups: comp.mail.uupc\nFollowup-To: rec.humor\nSubject: Where to discuss\nMessage-ID: <where.30@example.org>\n\nHere?\n' \
    > "$work/where.txt"
chmod 644 "$work/where.txt"
tool store-article comp.mail.uupc "$work/where.txt" > /dev/null
row=$(tool list comp.mail.uupc | grep -n "${tab}Where to discuss$" | cut -d: -f1)
tool compose followup comp.mail.uupc "$row" --body "$work/body.txt" --print > "$work/followup.txt"
grep -qx "Newsgroups: rec.humor" "$work/followup.txt"
grep -qx "Subject: Re: Where to discuss" "$work/followup.txt"
grep -qx "References: <where.30@example.org>" "$work/followup.txt"
row=$(tool list comp.mail.uupc | grep -n "${tab}It reads the spool in place$" | cut -d: -f1)
tool compose followup comp.mail.uupc "$row" --summary "Short answer" --body "$work/body.txt" \
    --expires "2027-01-31 12:00" --send
article=$(awk 'BEGIN { RS = "@@@@END\n" } { last = $0 } END { printf "%s", last }' \
    "$news/NEWSBASE/COMPMAIL")
grep -qx "Summary: Short answer" <<< "$article"
grep -qx "Newsgroups: comp.mail.uupc" <<< "$article"
grep -qx "Subject: Re: UUPC/extended and Vormel" <<< "$article"
grep -qx "References: <uupc.21@example.org> <reply.22@example.net>" <<< "$article"
grep -qx "Expires: Sun, 31 Jan 2027 16:00:00 GMT" <<< "$article"
[ "$(jobs)" -eq 2 ]

# Cancelling the user's own article hides it from the list; a cancel of
# someone else's article is refused.
row=$(tool list Demo.local | grep -n "${tab}Only here$" | cut -d: -f1)
tool cancel Demo.local "$row" 2> "$work/cancel.err"
grep -qx "Vormel: Your article has been cancelled." "$work/cancel.err"
if tool list Demo.local | grep -q "Only here"; then exit 1; fi
row=$(tool list rec.humor | grep -n "Ida Iversen" | cut -d: -f1)
set +e
tool cancel rec.humor "$row" 2> /dev/null
status=$?
set -e
[ "$status" -eq 1 ]

echo "posting: ok"
