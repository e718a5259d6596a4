#!/usr/bin/env bash
# vormel-tool find searches folders as the Find Messages window does and
# prints the folder, the row number and the row of the list verb per match.
set -euo pipefail
# shellcheck source=lib/demo.sh
source "$(dirname "$0")/lib/demo.sh"
find_rows() { "$VORMEL_TOOL" find "$@"; }

# Every line names a folder and a row that the list verb shows the same way.
agrees_with_list() {
    local folder row rest
    while IFS=$'\t' read -r folder row rest; do
        [ "$("$VORMEL_TOOL" list "$folder" | sed -n "${row}p")" = "$rest" ] ||
            { echo "row $row of $folder differs from list: $rest" >&2; return 1; }
    done
}

# Encoded subjects and senders are found decoded, letter case ignored.
output=$(find_rows --subject "CAFÉ CRÈME")
[ "$(cut -f1,2 <<<"$output")" = "Features${tab}$(
    "$VORMEL_TOOL" list Features | grep -n "Café crème" | cut -d: -f1)" ]
agrees_with_list <<<"$output"
find_rows --from "GRAŻYNA" | grep -q "Pozdrowienia z Łodzi"

# Message text: quoted-printable with a soft line break, the DOS code page,
# a multipart alternative, a forwarded message, a message joined from its
# two parts, and the name of a uuencoded file, but not its contents.
for text in "apRès une coupure" "SCHÖNE GRÜSSE" "1. BUDGET 2. HOLIDAYS" "TEAM@example.org" \
            "too long for one message, so it was sent in two parts. the first part ends here, and the second" \
            "uudemo.txt"; do
    output=$(find_rows --text "$text" --mail)
    [ "$(wc -l <<<"$output")" = 1 ] || { echo "--text $text: $output" >&2; exit 1; }
    agrees_with_list <<<"$output"
done
set +e
find_rows --text "M5F]R;65L" > /dev/null
[ $? = 1 ] || exit 1
set -e

# Terms must all be found; --any looks at every field.
[ "$(find_rows --any dora --subject minutes | cut -f1 | uniq | tr "\n" " ")" = "Features Work " ]
find_rows --any dora --subject minutes | agrees_with_list

# Scopes: the named folders, all mail folders, the newsgroups, or everything.
[ "$(find_rows --any modem --news | cut -f1)" = "rec.humor" ]
set +e
find_rows --any modem --mail > /dev/null
[ $? = 1 ] || exit 1
set -e
[ "$(find_rows --any modem | cut -f1)" = "rec.humor" ]
[ "$(find_rows --any welcome InBox | cut -f1 | sort -u)" = "InBox" ]
[ "$(find_rows --any welcome | cut -f1 | uniq | tr "\n" " ")" = "InBox Demo.local " ]
find_rows --any welcome | agrees_with_list

# Mistakes: exit status 2.
expect_mistakes "find" "find InBox" "find --from" "find --from x --all --news" \
                "find --from x --mail Work" "find --bogus x" "find --from x Nowhere"

echo "find: ok"
