#!/usr/bin/env bash
# vormel-tool addresses prints the address book: the aliases file first, then
# the senders of the folders listed (the in-box is read at start-up), each
# address once in its longest form.
set -euo pipefail
# shellcheck source=lib/demo.sh
source "$(dirname "$0")/lib/demo.sh"

echo "Aliases=~/aliases" >> "$UUPCSYSRC"
cat > "$work/demo/home/aliases" <<'ALIASES'
# the people of the project
dora "Dora Dietz" <dora@example.org>
"No Alias" <nobody@example.org>
bert	"Bert B." <bert@example.net>
#old "Old Friend" <old@example.org>
ALIASES
printf 'From a Mon Dec 14 10:00:00 2026\r\nFrom: ivan@example.org (Ivan Petrov)\r\nSubject: a\r\n\r\nx\r\n
From b Mon Dec 14 10:01:00 2026\r\nFrom: hanna@example.org\r\nSubject: b\r\n\r\nx\r\n
From c Mon Dec 14 10:02:00 2026\r\nFrom: Hanna Horn <HANNA@example.org>\r\nSubject: c\r\n\r\nx\r\n
From d Mon Dec 14 10:03:00 2026\r\nFrom: Ivan Petrov <ivan@example.org>\r\nSubject: d\r\n\r\nx\r\n' \
    > "$work/demo/home/mail/contacts.spb"

expected="Dora Dietz <dora@example.org>$tab
Bert B. <bert@example.net>$tab
Anna Andersen <anna@example.org>$tab
Bert Brown <bert@example.net>$tab
Carla Gómez <carla@example.com>${tab}ISO-8859-1
Ivan Petrov <ivan@example.org>$tab
Hanna Horn <HANNA@example.org>$tab"
diff <(echo "$expected") <("$VORMEL_TOOL" addresses Contacts Work)

# Without an aliases file the senders alone fill the book.
rm "$work/demo/home/aliases"
diff <(sed -n '3,5p' <<< "$expected") <("$VORMEL_TOOL" addresses)

expect_mistakes "addresses Nowhere"

echo "addresses: ok"
