#!/usr/bin/env bash
# What a stranger writes into a header stays inside it: decoded line breaks
# and other control characters become blanks in replies, forwards, return
# receipts, news follow-ups, the address book and the tool's own output.
set -euo pipefail
# shellcheck source=lib/demo.sh
source "$(dirname "$0")/lib/demo.sh"
demo="$work/demo"
tool() { "$VORMEL_TOOL" "$@"; }

injected='=?UTF-8?Q?Numbers=0D=0ABcc:_spy@evil.example?='
printf '%s\n' \
    'From mallory@evil.example Wed Dec  9 10:00:00 2026' \
    'From: =?UTF-8?Q?Mallory=0D=0ABcc:_spy@evil.example?= <mallory@evil.example>' \
    'Reply-To: =?UTF-8?Q?Helpdesk=0D=0ABcc:_spy@evil.example?= <help@evil.example>' \
    'Return-Receipt-To: =?UTF-8?Q?Mallory=0D=0ATo:_spy@evil.example=0D=0A=0D=0AFake_body?= <mallory@evil.example>' \
    'To: demo@demohost.example' \
    "Subject: $injected" \
    'Date: Wed, 09 Dec 2026 10:00:00 +0000' \
    'Message-ID: <numbers.1@evil.example>' \
    '' 'The numbers.' '' >> "$demo/maildir/demo.spb"
printf 'From mallory@evil.example Wed Dec  9 11:00:00 2026\nFrom: Mallory\033]0;owned\007 <mallory@evil.example>\nTo: demo@demohost.example\nSubject: Raw\033[2J text\rBcc: spy@evil.example\302\233\nDate: Wed, 09 Dec 2026 11:00:00 +0000\nMessage-ID: <raw.2@evil.example>\n\nRaw \033[31mred\033[0m body.\n\n' \
    >> "$demo/maildir/demo.spb"
row() { tool list InBox | grep -n "$1" | cut -d: -f1; }
numbers=$(row "${tab}Numbers")
raw=$(row "${tab}Raw")

# Listed and shown without control bytes but the tool's own tabs and line ends.
tool list InBox > listing
tool show InBox "$numbers" > shown
tool show InBox "$raw" >> shown
tool addresses InBox > addresses
for output in listing shown addresses; do
    if LC_ALL=C grep -q $'[\001-\010\013-\037\177]\|\302[\200-\237]' "$output"; then
        echo "$output holds control characters:" >&2
        cat -A "$output" >&2
        exit 1
    fi
done
grep -q "^N${tab}0${tab}.*${tab}Mallory  Bcc: spy@evil.example${tab}Numbers  Bcc: spy@evil.example$" listing
grep -qx '  | Raw  \[31mred \[0m body.' shown
# The address book keeps the name on one line, quoted: it holds a colon.
entry='"Mallory  Bcc: spy@evil.example" <mallory@evil.example>'
grep -qx "$entry${tab}UTF-8" addresses

# Every message made from the rows has exactly the header lines it writes
# itself, and its body.
tool compose reply InBox "$numbers" --print > reply
tool compose forward InBox "$numbers" --print > forward
tool compose receipt InBox "$numbers" --print > receipt
tool compose reply InBox "$raw" --to mallory@evil.example --print > reply-raw
tool compose new --to "$entry" \
    --subject 'From the address book' --hold > /dev/null

# A news follow-up to an article whose subject would add control headers.
printf 'From: =?UTF-8?Q?Poster=0D=0AApproved:_moderator?= <poster@evil.example>\nNewsgroups: comp.mail.uupc\nSubject: =?UTF-8?Q?Question=0D=0AControl:_cancel_<uupc.21@example.org>?=\nDate: Wed, 09 Dec 2026 12:00:00 +0000\nMessage-ID: <question.40@evil.example>\n\nA question.\n' \
    > article.txt
tool store-article comp.mail.uupc article.txt > /dev/null
question=$(tool list comp.mail.uupc | grep -n "${tab}Question" | cut -d: -f1)
tool compose followup comp.mail.uupc "$question" --print > followup

python3 - reply forward receipt reply-raw followup "$demo/home/mail/draft001.tmp" <<'PY'
import email, email.policy, sys
own = {"From", "To", "CC", "Subject", "Organization", "Date", "References", "X-Mailer",
       "MIME-Version", "In-Reply-To", "Content-Type", "Content-Transfer-Encoding",
       "Path", "Newsgroups", "Message-ID"}
for name in sys.argv[1:]:
    message = email.message_from_binary_file(open(name, "rb"), policy=email.policy.default)
    names = set(message.keys())
    assert names <= own, (name, names - own)
    for field in names:
        assert len(message.get_all(field)) == 1, (name, field)
    assert "spy@evil.example" not in str(message["To"] or "").split("<")[-1], name
    body = message.get_body(("plain",))
    text = body.get_content() if body else ""
    if name == "reply":
        assert message["Subject"] == "Re: Numbers  Bcc: spy@evil.example", message["Subject"]
        assert message["To"].addresses[-1].addr_spec == "help@evil.example"
        assert "> The numbers." in text, text
    elif name == "forward":
        assert message["Subject"] == "FWD: Numbers  Bcc: spy@evil.example"
        inner = [p for p in message.iter_parts() if p.get_content_type() == "message/rfc822"]
        assert inner[0].get_content()["Message-ID"] == "<numbers.1@evil.example>"
    elif name == "receipt":
        assert message["Subject"] == "Received: Numbers  Bcc: spy@evil.example"
        assert text.startswith("Thank you for your message dated:"), text
    elif name == "reply-raw":
        assert message["Subject"] == "Re: Raw [2J text Bcc: spy@evil.example", message["Subject"]
    elif name == "followup":
        assert message["Subject"] == "Re: Question  Control: cancel <uupc.21@example.org>"
        assert message["Newsgroups"] == "comp.mail.uupc"
    else:
        assert message["To"].addresses[-1].addr_spec == "mallory@evil.example"
PY

echo "injection: ok"
