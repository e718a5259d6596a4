#!/usr/bin/env bash
# Posting news with vormel-tool compose post and followup: the article is
# stored into every chosen group (one history line for a cross-post), queued
# for the news server through Taylor UUCP's uux unless all its groups are
# local, and listed; vormel-tool cancel withdraws the user's own article.
# A fresh spool gets its group files with the first article; a uux that
# refuses the article is reported, and the article is kept as a draft.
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
# Post window takes it (local time: winter time in January).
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
grep -qx "Expires: Sun, 31 Jan 2027 17:00:00 GMT" <<< "$article"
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

# A fresh spool: the active list names the groups, but nothing was delivered
# yet, so there is no group file, no index and no group directory.
fresh="$work/fresh"
mkdir -p "$fresh"
printf 'Local.notes localnot 00000001 00000000 y\ncomp.test comptest 00000001 00000000 y\n' \
    > "$fresh/ACTIVE"
[ "$(id -u)" -ne 0 ] || chown -R 65534:65534 "$fresh"
fresh_tool() { UUPCNEWS="$fresh" tool "$@"; }
[ -z "$(fresh_tool list Local.notes 2>&1)" ]

# A cross-post to a local and a remote group creates both groups' files under
# the spool's lock, queues one rnews job, and writes bare line feeds only.
fresh_tool compose post --groups Local.notes,comp.test --subject "First words" \
    --body "$work/body.txt" --send
fresh_tool list Local.notes | grep -q "${tab}Demo User${tab}First words$"
fresh_tool list comp.test | grep -q "${tab}Demo User${tab}First words$"
grep -qx "Local.notes localnot 00000001 00000001 y" "$fresh/ACTIVE"
grep -qx "comp.test comptest 00000001 00000001 y" "$fresh/ACTIVE"
[ ! -e "$fresh/ACTIVE.\$\$\$" ]
[ "$(wc -l < "$fresh/NEWSBASE/comptest.IDX")" -eq 1 ]
grep -q " Local.notes 00000001  comp.test 00000001  $" "$fresh/HISTORY"
[ "$(jobs)" -eq 3 ]
queued=$(grep -l "^Subject: First words" "$uucp"/spool/hub/D./*)
for file in "$queued" "$fresh/NEWSBASE/localnot" "$fresh/NEWSBASE/comptest"; do
    if grep -q $'\r' "$file"; then echo "carriage return in $file" >&2; exit 1; fi
done
grep -qx "Content-Type: Text/Plain; Charset=US-ASCII" "$fresh/NEWSBASE/localnot"

# A news server that uux does not know: the failure and uux's own words are
# shown, the status is 1, no group gets the article and no job is queued;
# the article waits as a draft.
sed 's/^MailServ=.*/MailServ=nowhere/' "$UUPCSYSRC" > "$work/nowhere.rc"
chmod 644 "$work/nowhere.rc"
nowhere_tool() { UUPCSYSRC="$work/nowhere.rc" fresh_tool "$@"; }
set +e
output=$(nowhere_tool compose post --groups comp.test,Local.notes --subject "Still here" \
    --body "$work/body.txt" --send 2>&1)
status=$?
set -e
[ "$status" -eq 1 ]
grep -qx "Send Error: There was a problem sending the message:" <<< "$output"
grep -q "uux: nowhere: System not found$" <<< "$output"
draft=$(sed -n 's/^vormel-tool: the article was kept as draft //p' <<< "$output")
grep -qx "Subject: Still here" "$draft"
grep -qx "Newsgroups: Local.notes,comp.test" "$draft"
tool list Drafts | grep -q "${tab}Still here$"
[ "$(wc -l < "$fresh/NEWSBASE/comptest.IDX")" -eq 1 ]
[ "$(wc -l < "$fresh/NEWSBASE/localnot.IDX")" -eq 1 ]
[ "$(jobs)" -eq 3 ]

# So is a cancel: refused with uux's words, the article still listed; it
# goes through once uux knows the server.
row=$(fresh_tool list comp.test | grep -n "${tab}First words$" | cut -d: -f1)
set +e
output=$(nowhere_tool cancel comp.test "$row" 2>&1)
status=$?
set -e
[ "$status" -eq 1 ]
grep -q "uux: nowhere: System not found$" <<< "$output"
fresh_tool list comp.test | grep -q "${tab}First words$"
fresh_tool cancel comp.test "$row" 2> /dev/null
if fresh_tool list comp.test | grep -q "First words"; then exit 1; fi
[ "$(jobs)" -eq 4 ]

echo "posting: ok"
