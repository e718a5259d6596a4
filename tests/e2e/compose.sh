#!/usr/bin/env bash
# vormel-tool compose writes, holds and sends mail as the Send window does;
# failures of the mail transport come back as the "Send Error" box.
set -euo pipefail
# shellcheck source=lib/demo.sh
source "$(dirname "$0")/lib/demo.sh"
demo="$work/demo"
fixtures="$VORMEL_SOURCE_DIR/tests/fixtures/bin"

# A new message with a text body and two attachments parses cleanly with a
# standard MIME parser: a text part, a text attachment and a binary one.
printf 'Hello Anna,\nhere are the files.\n' > body.txt
printf 'GIF89a\000\001\002\003' > picture.gif
"$VORMEL_TOOL" compose new --to 'Anna <anna@example.org>' --subject 'Files for you' \
    --body body.txt --attach body.txt --attach picture.gif --print > outgoing
python3 - outgoing <<'PY'
import email, email.policy, sys
message = email.message_from_binary_file(open(sys.argv[1], "rb"), policy=email.policy.default)
assert not message.defects, message.defects
assert message["Subject"] == "Files for you"
assert message.get_content_type() == "multipart/mixed"
parts = list(message.iter_parts())
assert [p.get_content_type() for p in parts] == ["text/plain", "text/plain", "image/gif"], parts
assert parts[0].get_content().replace("\r\n", "\n") == "Hello Anna,\nhere are the files.\n"
assert parts[1].get_filename() == "body.txt"
assert parts[2].get_content() == b"GIF89a\0\1\2\3"
PY

# A reply quotes the first message of the in-box and names it in In-Reply-To.
"$VORMEL_TOOL" compose reply InBox 3 --print > reply
grep -q '^Subject: Re: Welcome to Vormel' reply
grep -q '^In-Reply-To: <welcome.1@example.org> from "Anna Andersen <anna@example.org>"' reply
grep -q '^> this mailbox was made for you to try the program.' reply

# A forward, a resend and a receipt parse cleanly as well; the forward carries
# the message whole, the resend the user's own text.
"$VORMEL_TOOL" compose forward InBox 3 --print > forward
"$VORMEL_TOOL" compose resend Work 1 --print > resend
"$VORMEL_TOOL" compose receipt InBox 3 --print > receipt
python3 - reply forward resend receipt <<'PY'
import email, email.policy, sys
parsed = {}
for name in sys.argv[1:]:
    message = email.message_from_binary_file(open(name, "rb"), policy=email.policy.default)
    assert not message.defects, (name, message.defects)
    assert message["MIME-Version"] == "1.0", name
    parsed[name] = message
forward = parsed["forward"]
assert forward["Subject"] == "FWD: Welcome to Vormel"
inner = [p for p in forward.iter_parts() if p.get_content_type() == "message/rfc822"]
assert inner and inner[0].get_content()["Message-ID"] == "<welcome.1@example.org>"
resend = parsed["resend"]
assert resend["To"] == "Dora Dietz <dora@example.org>"
assert resend.get_content().replace("\r\n", "\n") == "Thank you, Dora.\n"
receipt = parsed["receipt"]
assert receipt["Subject"] == "Received: Welcome to Vormel"
assert receipt["References"] == "<welcome.1@example.org>"
assert "It has now been viewed by Demo User." in receipt.get_content()
PY

# Holding fills the first free draft name; the drafts folder lists it.
[ "$("$VORMEL_TOOL" compose new --to anna@example.org --subject 'Held back' --hold)" = \
    "$demo/home/mail/draft001.tmp" ]
"$VORMEL_TOOL" list Drafts | grep -q 'Held back'

# Sent mail to oneself arrives in the in-box (the demo's transport delivers
# to the demo mailbox); a large one arrives in three parts, listed as one.
"$VORMEL_TOOL" compose new --to demo@demohost.example --subject 'Note to self' --send
"$VORMEL_TOOL" list InBox | grep -q "${tab}Note to self\$"
for i in $(seq 1 2900); do echo "Line $i of the long report, which goes on and on."; done > long
sed -i 's/^\[Settings\]\r$/&\nMax Send Msg kB=64\r/' "$demo/home/mail/VORMEL.INI"
"$VORMEL_TOOL" compose new --to demo@demohost.example --subject 'Long report' --body long --send
[ "$(grep -c '^Subject: Long report (part [123] of 3)' "$demo/maildir/demo.spb")" -eq 3 ]
"$VORMEL_TOOL" list InBox | grep -q "${tab}Long report\$"
# A standard parser joins the parts (RFC 2046: the enclosed header follows the
# outer one's remaining fields) back into the message that was sent.
python3 - "$demo/maildir/demo.spb" long <<'PY'
import email, email.policy, mailbox, sys
box = mailbox.mbox(sys.argv[1])
parts = []
for key in box.keys():
    raw = box.get_bytes(key)
    header = email.message_from_bytes(raw)
    if header.get_content_type() == "message/partial":
        body = raw[raw.index(b"\r\n\r\n") + 4:]
        parts.append((int(header.get_param("number")), header.get_param("id"), body))
parts.sort()
assert [n for n, _, _ in parts] == [1, 2, 3]
assert len({i for _, i, _ in parts}) == 1
joined = b"".join(body for _, _, body in parts)
whole = email.message_from_bytes(joined, policy=email.policy.default)
assert not whole.defects, whole.defects
assert whole["Subject"] == "Long report"
assert whole.get_content().replace("\r\n", "\n") == open(sys.argv[2]).read()
PY

# A transport that refuses the message: status 1 and the log's detail line.
send_failing() {
    set +e
    output=$("$VORMEL_TOOL" compose new --to nobody@example.org --subject x --send 2>&1)
    status=$?
    set -e
    [ "$status" -eq 1 ]
}
printf '[Settings]\r\nSendmail=%s\r\n' "$fixtures/failing-transport" > "$demo/home/mail/VORMEL.INI"
send_failing
[ "$output" = "Send Error: There was a problem sending the message:
550 5.1.1 <nobody@example.org>: Recipient address rejected" ]
grep -q ' RMAIL: the mail transport ended with exit status 75' "$demo/spool/rmail.log"

# One that writes much to its error output still gives its first line.
printf '[Settings]\r\nSendmail=%s --noisy\r\n' "$fixtures/failing-transport" \
    > "$demo/home/mail/VORMEL.INI"
send_failing
[ "$(echo "$output" | tail -n 1)" = "550 5.1.1 <nobody@example.org>: Recipient address rejected" ]

# One that cannot be started.
printf '[Settings]\r\nSendmail=%s\r\n' "$work/no-such-transport" > "$demo/home/mail/VORMEL.INI"
send_failing
[ "$output" = "Send Error: There was a problem sending the message:
cannot start the mail transport $work/no-such-transport: File not found." ]

expect_mistakes "compose new --to x" "compose reply --print"

echo "compose: ok"
