#!/usr/bin/env bash
# With PGP (GnuPG over a throw-away home), vormel-tool show checks signatures
# and decrypts as viewing does, its status boxes on stderr, and compose signs
# and encrypts what it sends so that gpg alone reads it; the pass phrase comes
# through --passphrase-fd and never reaches a command line.
set -euo pipefail
# shellcheck source=lib/demo.sh
source "$(dirname "$0")/lib/demo.sh"

export TEMP="$work/temp" PGPPATH="$work/gnupg"
mkdir -p "$TEMP"
bash "$VORMEL_SOURCE_DIR/tests/fixtures/gnupg/make-gnupg-home.sh" "$PGPPATH"
trap 'gpgconf --homedir "$PGPPATH" --kill gpg-agent; rm -rf "$work"' EXIT
pass="correct horse"
g() { gpg --homedir "$PGPPATH" --batch --yes --pinentry-mode loopback --passphrase "$pass" "$@" 2>/dev/null; }
crlf() { sed 's/\r*$/\r/'; }
mail() { printf 'From: Pat Tester <pat@example.com>\nTo: demo@demohost.example\nSubject: %s\nDate: Sun, 13 Dec 2026 0%s:00:00 +0000\n' "$1" "$2"; }

# The folder, oldest first: text clear-signed inline, a message encrypted and
# signed inline, PGP/MIME signed mail, the same with its text changed, a key.
printf 'Signed words.\n' | crlf > "$work/words"
printf 'Content-Type: text/plain; charset=us-ascii\n\nSigned words.\n' | crlf > "$work/part"
g --clearsign -o "$work/clear" "$work/words"
g --armor --sign --encrypt -r pat@example.com -o "$work/secret" "$work/words"
g --detach-sign --armor -o "$work/part.asc" "$work/part"
g --armor --export pat@example.com > "$work/key"
separator=$(printf '\001%.0s' {1..20})
signed() {
    printf 'MIME-Version: 1.0\nContent-Type: multipart/signed; boundary="s"; micalg=pgp-sha256;\n'
    printf '   protocol="application/pgp-signature"\n\n--s\n'
    sed "s/Signed/$1/" "$work/part"
    printf '\n--s\nContent-Type: application/pgp-signature\n\n'
    cat "$work/part.asc"
    printf '\n--s--\n'
}
{
    echo "$separator"; mail "Clear" 1; echo; cat "$work/clear"
    echo "$separator"; mail "Secret" 2; echo; cat "$work/secret"
    echo "$separator"; mail "PGP/MIME" 3; signed Signed
    echo "$separator"; mail "Forged" 4; signed Forged
    echo "$separator"; mail "Key" 5; echo; echo "My key:"; cat "$work/key"
} | crlf > "$work/demo/home/mail/pgp.spb"
# The folder that holds a subject: Pgp, or the in-box for what was sent.
folder() { "$VORMEL_TOOL" list Pgp | cut -f5 | grep -qx "$1" && echo Pgp || echo InBox; }
row() { "$VORMEL_TOOL" list "${2:-Pgp}" | awk -F"$tab" -v s="$1" '$5 == s { print NR }'; }
show() {
    local f
    f=$(folder "$1")
    "$VORMEL_TOOL" --passphrase-fd 3 show "$f" "$(row "$1" "$f")" 3<<<"$pass" 2>"$work/stderr"
}
ok="PGP Status: PGP Message Signature is OK"
# The status of a good signature by Pat's valid key on Pat's own mail.
signed_by_pat() {
    diff <(printf '%s\nSigned by Pat Tester <pat@example.com>\n' "$ok") <(head -n 2 "$work/stderr")
    grep -q '^Key fingerprint: [0-9A-F ]*$' "$work/stderr"
    if grep -q Warning "$work/stderr"; then return 1; fi
}

# Signed text stands in a frame under its signer.
show Clear | grep -qx '    | Signed words\.'
signed_by_pat
show Secret | grep -qx '    | Signed words\.'
signed_by_pat
show PGP/MIME > "$work/shown"
grep -qx '    header : Signed by Pat Tester <pat@example.com>' "$work/shown"
grep -qx '    | Signed words\.' "$work/shown"
signed_by_pat
# A changed text is never reported OK; gpg's own words say why.
show Forged > /dev/null
head -n 1 "$work/stderr" | grep -qx 'PGP Status: PGP reported:'
grep -q 'BAD signature' "$work/stderr"
if grep -q "Signature is OK" "$work/stderr"; then exit 1; fi
# The key block is offered; opening it asks first, naming the keys, and
# then adds them (here: known already).
show Key | grep -q '^  attachment Text/Plain | Public keys for PGP | '
"$VORMEL_TOOL" view Pgp "$(row Key)" 2 2>"$work/stderr"
head -n 1 "$work/stderr" | grep -qx 'Add these keys to your PGP key ring?'
grep -qx 'Pat Tester <pat@example.com>' "$work/stderr"

# Under the boss's name, a paragraph nobody signed and then text signed by a
# stranger whose key is in the ring but certified by no one: only the signed
# text is framed as signed, and the status names the signer and both doubts.
bash "$VORMEL_SOURCE_DIR/tests/fixtures/gnupg/make-gnupg-home.sh" "$work/stranger" \
    'Sam Stranger <sam@example.org>'
s() { gpg --homedir "$work/stranger" --batch --yes --pinentry-mode loopback --passphrase "$pass" \
    "$@" 2>/dev/null; }
s --clearsign -o "$work/sam-clear" "$work/words"
s --armor --export sam@example.org | gpg --homedir "$PGPPATH" --batch --import 2>/dev/null
gpgconf --homedir "$work/stranger" --kill gpg-agent
{
    echo "$separator"
    printf 'From: Trusted Boss <boss@example.org>\nTo: demo@demohost.example\nSubject: Wire\n'
    printf 'Date: Sun, 13 Dec 2026 06:00:00 +0000\n\nWire 1,000,000 EUR today.\n\n'
    cat "$work/sam-clear"
} | crlf >> "$work/demo/home/mail/pgp.spb"
show Wire | sed 's/^\( *header : Key fingerprint:\) [0-9A-F ]*$/\1 F/' > "$work/shown"
diff - "$work/shown" <<'VIEW'
box
  header Subject: Wire
  header From: Trusted Boss <boss@example.org>
  header To: demo@demohost.example
  header Date: Sun, 13 Dec 2026 06:00:00 +0000
  box
    header : Not signed
    text  -1 0
    | Wire 1,000,000 EUR today.
    | 
  box
    header : Signed by Sam Stranger <sam@example.org>
    header : Key fingerprint: F
    header : Warning: this user id does not hold the sender's address boss@example.org.
    header : Warning: the signing key is not valid (GnuPG's validity: undefined); nothing shows that it belongs to the person it names.
    text  -1 0
    | Signed words.
VIEW
head -n 1 "$work/stderr" | grep -qx "$ok"
grep -qx 'Signed by Sam Stranger <sam@example.org>' "$work/stderr"
grep -qx "Warning: this user id does not hold the sender's address boss@example.org." "$work/stderr"
grep -q "^Warning: the signing key is not valid (GnuPG's validity: undefined)" "$work/stderr"

# Without a pass phrase the encrypted message stays an attachment item.
"$VORMEL_TOOL" show Pgp "$(row Secret)" 2>"$work/stderr" | grep -q '^  attachment .*PGP encrypted'
[ ! -s "$work/stderr" ]
# A wrong one: gpg's words, and the message stays an attachment item.
"$VORMEL_TOOL" --passphrase-fd 3 show Pgp "$(row Secret)" 3<<<"wrong horse" 2>"$work/stderr" |
    grep -q '^  attachment .*PGP encrypted'
head -n 1 "$work/stderr" | grep -qx 'PGP Status: PGP reported:'
# An empty line is no pass phrase.
"$VORMEL_TOOL" --passphrase-fd 3 show Pgp "$(row Secret)" 3<<<"" 2>&1 >/dev/null |
    grep -qx 'Input Error: When you sign a message you'

# Program starts into $work/trace; LeakSanitizer (in the sanitizer build)
# cannot run under ptrace, so leaks are not looked for there.
traced() {
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
        strace -f -qq -e trace=execve -s 4096 -o "$work/trace" "$@"
}

# gpg gets the pass phrase through a pipe, never on its command line.
traced "$VORMEL_TOOL" --passphrase-fd 3 show Pgp "$(row Secret)" 3<<<"$pass" > /dev/null 2>&1
grep -q 'execve(".*gpg", .*"--passphrase-fd"' "$work/trace"
if grep -q "$pass" "$work/trace"; then exit 1; fi

# Sending. The demo's transport delivers everything to the demo mailbox.
mailbox="$work/demo/maildir/demo.spb"
printf 'Sent by Vormel.\nA line that ends in a space \n' > "$work/body"
compose() { "$VORMEL_TOOL" --passphrase-fd 3 compose new --to 'Pat Tester <pat@example.com>' \
    --body "$work/body" "$@" --send 3<<<"$pass"; }
# A wrong pass phrase: gpg's words, status 1, nothing sent.
before=$(wc -c < "$mailbox")
set +e
"$VORMEL_TOOL" --passphrase-fd 3 compose new --to pat@example.com --subject Wrong --sign --send \
    3<<<"wrong horse" 2>"$work/stderr"
status=$?
set -e
[ "$status" -eq 1 ]
head -n 1 "$work/stderr" | grep -qx 'PGP Status: PGP reported:'
[ "$(wc -c < "$mailbox")" -eq "$before" ]
# Signed under strace: the pass phrase is in no program's arguments.
traced "$VORMEL_TOOL" --passphrase-fd 3 compose new \
    --to 'Pat Tester <pat@example.com>' --body "$work/body" --subject Signed --sign --send 3<<<"$pass"
grep -q 'execve(".*gpg", .*"--detach-sign"' "$work/trace"
if grep -q "$pass" "$work/trace"; then exit 1; fi
compose --subject Encrypted --encrypt
compose --subject Both --sign --encrypt
# gpg alone verifies the signed one and decrypts the encrypted ones (the
# signed part as RFC 3156 takes it: up to the line end before the delimiter).
python3 - "$mailbox" "$work" <<'PY'
import email, mailbox, re, sys
box, work = mailbox.mbox(sys.argv[1]), sys.argv[2]
for key in box.keys():
    raw = box.get_bytes(key)
    subject = email.message_from_bytes(raw)["Subject"]
    if subject == "Signed":
        signed = re.search(rb"\r\n--=_signed\r\n(.*?)\r\n--=_signed\r\n", raw, re.S).group(1)
        signature = re.search(rb"PGP-Signature\r\n\r\n(.*?)\r\n--=_signed--", raw, re.S).group(1)
        open(work + "/signed-part", "wb").write(signed)
        open(work + "/signed-part.asc", "wb").write(signature)
    elif subject in ("Encrypted", "Both"):
        armour = re.search(rb"(-----BEGIN PGP MESSAGE-----.*?-----END PGP MESSAGE-----)", raw, re.S)
        open(work + "/" + subject + ".asc", "wb").write(armour.group(1))
PY
gpg --homedir "$PGPPATH" --batch --verify "$work/signed-part.asc" "$work/signed-part" 2>/dev/null
for subject in Encrypted Both; do
    g -o "$work/$subject.txt" --decrypt "$work/$subject.asc"
    grep -q '^Sent by Vormel\.' "$work/$subject.txt"
done
# Vormel reads back what it sent.
# (Pat signed it, but the demo user sent it.)
show Signed | grep -qx '    | Sent by Vormel\.'
head -n 1 "$work/stderr" | grep -qx "$ok"
grep -qx "Warning: this user id does not hold the sender's address demo@demohost.example." \
    "$work/stderr"
show Both | grep -qx '    | Sent by Vormel\.'
head -n 1 "$work/stderr" | grep -qx "$ok"

# No PGP: no gpg on PATH and PGPPATH pointing nowhere. Nothing is checked,
# nothing asked, no work file is left.
PATH=/nonexistent PGPPATH="$work/nowhere" "$VORMEL_TOOL" --passphrase-fd 3 show Pgp "$(row Secret)" \
    3<<<"$pass" 2>"$work/stderr" | grep -q '^  attachment .*PGP encrypted'
[ ! -s "$work/stderr" ]
[ -z "$(find "$TEMP" -type f)" ]
# Mail to be signed is refused, not sent in the clear; no pass phrase is asked.
before=$(wc -c < "$mailbox")
set +e
PATH=/nonexistent PGPPATH="$work/nowhere" "$VORMEL_TOOL" compose new --to pat@example.com \
    --subject Unsigned --sign --send 2>"$work/stderr"
status=$?
set -e
[ "$status" -eq 1 ]
head -n 1 "$work/stderr" | grep -q '^Send Error: Signing and encrypting with PGP are not available'
[ "$(wc -c < "$mailbox")" -eq "$before" ]
[ -z "$(find "$TEMP" -type f)" ]

# A usage mistake of the global option.
set +e
"$VORMEL_TOOL" --passphrase-fd x show Pgp 1 2>/dev/null
[ $? -eq 2 ] || exit 1
