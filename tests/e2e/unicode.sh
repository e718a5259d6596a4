#!/usr/bin/env bash
# Text in any language goes out intact: each text of the table, as subject,
# body, recipient's name, attachment file name, the user's name and the
# signature, through vormel-tool compose new, reply, forward and post, reads
# back with Python's email package as the same text, labelled with the
# smallest charset that holds it (US-ASCII, else ISO-8859-1, else UTF-8).
# A held draft opens again with every character.
set -euo pipefail
# shellcheck source=lib/demo.sh
source "$(dirname "$0")/lib/demo.sh"

python3 - "$VORMEL_TOOL" "$work/demo" <<'PY'
import email, email.policy, os, re, subprocess, sys

tool, demo = sys.argv[1], sys.argv[2]
folders = os.path.join(demo, "home", "mail")
texts = [
    ("ascii", "Hello there", "us-ascii"),
    ("latin1", "Grüße aus Köln", "iso-8859-1"),
    ("euro", "Preis 5 €", "utf-8"),
    ("cyrillic", "Привет, мир", "utf-8"),
    ("greek", "Καλημέρα κόσμε", "utf-8"),
    ("chinese", "你好，世界", "utf-8"),
    ("emoji", "Hi 😀 there", "utf-8"),
    ("combining", "Cafe\u0301 man\u0303ana", "utf-8"),
    ("hebrew", "שלום עולם", "utf-8"),
    ("arabic", "مرحبا بالعالم", "utf-8"),
]

def run(*arguments):
    return subprocess.run([tool, *arguments], check=True, capture_output=True).stdout

def parse(raw, label):
    head = raw.split(b"\r\n\r\n", 1)[0]
    # Header lines are ASCII and short enough; 8-bit text is always labelled.
    assert all(b < 128 for b in head), (label, head)
    assert all(len(line) <= 998 for line in raw.split(b"\n")), label
    message = email.message_from_bytes(raw, policy=email.policy.default)
    assert not message.defects, (label, message.defects)
    return message

def text_of(part):
    return part.get_content().replace("\r\n", "\n")

def check_text_part(part, text, charset, label):
    assert text_of(part) == text + "\n", (label, text_of(part))
    assert part.get_content_charset() == charset, (label, part.get_content_charset())
    encoding = part["Content-Transfer-Encoding"].lower()
    assert encoding == ("7bit" if charset == "us-ascii" else "quoted-printable"), (label, encoding)

def set_user(text):
    rc = os.path.join(demo, "user.rc")
    lines = [l for l in open(rc, encoding="utf-8").read().splitlines() if not l.startswith("Name=")]
    open(rc, "w", encoding="utf-8").write("\n".join(lines + ["Name=" + text]) + "\n")
    open(os.path.join(demo, "home", "signature.txt"), "w", encoding="utf-8").write("-- \n" + text + "\n")

for number, (label, text, charset) in enumerate(texts, 1):
    set_user(text)
    open("body.txt", "w", encoding="utf-8").write(text + "\n")
    attached = text + ".txt"
    open(attached, "w", encoding="utf-8").write(text + "\n")

    # A new message: every field holds the text.
    raw = run("compose", "new", "--to", text + " <bob@example.org>", "--cc", "cc@example.org",
              "--subject", text, "--body", "body.txt", "--attach", attached, "--print")
    message = parse(raw, label)
    assert message["Subject"] == text, (label, message["Subject"])
    to = message["To"].addresses[0]
    assert (to.display_name, to.addr_spec) == (text, "bob@example.org"), (label, to)
    sender = message["From"].addresses[0]
    assert (sender.display_name, sender.addr_spec) == (text, "demo@demohost.example"), (label, sender)
    body, attachment = message.iter_parts()
    check_text_part(body, text, charset, label)
    assert attachment.get_filename() == attached, (label, attachment.get_filename())
    check_text_part(attachment, text, charset, label)

    # Without a body file the text is a blank line and the signature.
    signed = parse(run("compose", "new", "--to", "bob@example.org", "--subject", "s", "--print"), label)
    assert text_of(signed) == "\n\n-- \n" + text + "\n", (label, text_of(signed))
    assert signed.get_content_charset() == charset, label

    # A reply and a forward of that message.
    open(os.path.join(folders, "intl%d.spb" % number), "wb").write(
        b"From demo@demohost.example Mon Dec  7 09:15:00 2026\n" + raw.replace(b"\r\n", b"\n"))
    folder = "Intl%d" % number
    reply = parse(run("compose", "reply", folder, "1", "--print"), label)
    assert reply["Subject"] == "Re: " + text, (label, reply["Subject"])
    assert reply["To"].addresses[0].display_name == text, label
    attribution, quote = text_of(reply).split("\n", 1)
    assert attribution.endswith(" wrote:"), (label, attribution)
    assert quote.startswith("> " + text + "\n"), (label, text_of(reply))
    forward = parse(run("compose", "forward", folder, "1", "--print"), label)
    assert forward["Subject"] == "FWD: " + text, (label, forward["Subject"])
    inner = [p for p in forward.iter_parts() if p.get_content_type() == "message/rfc822"][0]
    assert inner["Content-Description"] == text, (label, inner["Content-Description"])
    assert inner.get_content()["Subject"] == text, label

    # An article: Subject, Summary and Keywords.
    article = parse(run("compose", "post", "--groups", "Demo.local", "--subject", text,
                        "--summary", text, "--keywords", text, "--body", "body.txt", "--print"), label)
    for field in ("Subject", "Summary", "Keywords"):
        assert article[field] == text, (label, field, article[field])
    check_text_part(article, text, charset, label)

    # A held draft opens again with every character.
    path = run("compose", "new", "--to", text + " <bob@example.org>", "--subject", text,
               "--body", "body.txt", "--attach", attached, "--hold").decode().strip()
    listed = run("list", "Drafts").decode().splitlines()
    row = [i for i, line in enumerate(listed, 1) if line.endswith("\t" + text)]
    assert row, (label, listed)
    opened = parse(run("compose", "resend", "Drafts", str(row[-1]), "--print"), label)
    assert opened["Subject"] == text, (label, opened["Subject"])
    assert opened["To"].addresses[0].display_name == text, label
    body, attachment = opened.iter_parts()
    check_text_part(body, text, charset, label)
    assert text_of(attachment) == text + "\n", (label, text_of(attachment))
    os.remove(path)
PY

# Latin-1 text goes out as ISO-8859-1 quoted-printable; with the CharacterSet
# setting naming another charset, the text that fits it goes out in it.
printf 'Gr\303\274\303\237e\n' > latin.txt
"$VORMEL_TOOL" compose new --to bob@example.org --subject 'Grüße' --body latin.txt --print > latin
grep -q '^Subject: =?ISO-8859-1?B?R3L832U=?=' latin
grep -q '^Content-Type: Text/Plain; Charset=ISO-8859-1' latin
grep -q '^Gr=FC=DFe' latin
sed -i 's/^\[Settings\]\r$/&\nCharacterSet=KOI8-R\r/' "$work/demo/home/mail/VORMEL.INI"
printf '\320\237\321\200\320\270\320\262\320\265\321\202\n' > russian.txt
"$VORMEL_TOOL" compose new --to bob@example.org --subject 'Привет' --body russian.txt --8bit \
    --print > russian
grep -q '^Subject: =?KOI8-R?B?8NLJ18XU?=' russian
grep -q '^Content-Type: Text/Plain; Charset=KOI8-R' russian
grep -q '^Content-Transfer-Encoding: 8bit' russian
grep -q $'^\xf0\xd2\xc9\xd7\xc5\xd4' russian
