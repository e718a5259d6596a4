#!/usr/bin/env bash
# With PGP (GnuPG over a throw-away home), vormel-tool show checks signatures
# and decrypts as viewing does, its status boxes on stderr; the pass phrase
# comes through --passphrase-fd and never reaches a command line.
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
row() { "$VORMEL_TOOL" list Pgp | awk -F"$tab" -v s="$1" '$5 == s { print NR }'; }
show() { "$VORMEL_TOOL" --passphrase-fd 3 show Pgp "$(row "$1")" 3<<<"$pass" 2>"$work/stderr"; }
ok="PGP Status: PGP Message Signature is OK"

show Clear | grep -qx '  | Signed words\.'
diff <(echo "$ok") "$work/stderr"
show Secret | grep -qx '  | Signed words\.'
diff <(echo "$ok") "$work/stderr"
show PGP/MIME | grep -qx '  | Signed words\.'
diff <(echo "$ok") "$work/stderr"
# A changed text is never reported OK; gpg's own words say why.
show Forged > /dev/null
head -n 1 "$work/stderr" | grep -qx 'PGP Status: PGP reported:'
grep -q 'BAD signature' "$work/stderr"
if grep -q "Signature is OK" "$work/stderr"; then exit 1; fi
# The key block is offered; opening it adds the keys (here: known already).
show Key | grep -q '^  attachment Text/Plain | Public keys for PGP | '
"$VORMEL_TOOL" view Pgp "$(row Key)" 2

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

# gpg gets the pass phrase through a pipe, never on its command line.
if command -v strace > /dev/null; then
    strace -f -qq -e trace=execve -s 4096 -o "$work/trace" \
        "$VORMEL_TOOL" --passphrase-fd 3 show Pgp "$(row Secret)" 3<<<"$pass" > /dev/null 2>&1
    grep -q 'execve(".*gpg", .*"--passphrase-fd"' "$work/trace"
    if grep -q "$pass" "$work/trace"; then exit 1; fi
fi

# No PGP: no gpg on PATH and PGPPATH pointing nowhere. Nothing is checked,
# nothing asked, no work file is left.
PATH=/nonexistent PGPPATH="$work/nowhere" "$VORMEL_TOOL" --passphrase-fd 3 show Pgp "$(row Secret)" \
    3<<<"$pass" 2>"$work/stderr" | grep -q '^  attachment .*PGP encrypted'
[ ! -s "$work/stderr" ]
[ -z "$(find "$TEMP" -type f)" ]

# A usage mistake of the global option.
set +e
"$VORMEL_TOOL" --passphrase-fd x show Pgp 1 2>/dev/null
[ $? -eq 2 ] || exit 1
