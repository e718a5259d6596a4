#!/usr/bin/env bash
# Newsgroups of the demo news spool: listed after the mail folders, their
# articles threaded with cancelled and expired ones hidden, the read record
# kept across runs, and articles stored with store-article.
set -euo pipefail
# shellcheck source=lib/demo.sh
source "$(dirname "$0")/lib/demo.sh"

news="$work/demo/news"
record="$work/demo/home/SNEWS.NRC"
tool() { "$VORMEL_TOOL" "$@"; }

tool folders | grep -q "^comp.mail.uupc${tab}news${tab}new${tab}-${tab}"

# The reply lists under its Summary; the cancel, the article it cancels and
# the expired article are not listed; the read record's article is read.
expected="N${tab}1${tab}2026-12-10 06:00:00${tab}Frida Falk${tab}It reads the spool in place
N${tab}0${tab}2026-12-09 04:00:00${tab}Erik Engel${tab}UUPC/extended and Vormel"
diff <(echo "$expected") <(tool list comp.mail.uupc)
diff <(echo "$expected") <(tool list COMP.Mail.UUPC)
expected="N${tab}0${tab}2026-12-09 04:00:00${tab}Erik Engel${tab}UUPC/extended and Vormel
-${tab}0${tab}2026-12-08 06:00:00${tab}Ida Iversen${tab}A modem walks into a bar"
diff <(echo "$expected") <(tool list rec.humor)

# Reading the cross-posted article marks its copy in the other group read; the
# read record keeps both for the next run, with the hidden articles as read.
tool act comp.mail.uupc read 2
printf 'comp.mail.uupc 1 3 4 5\r\nrec.humor 2 1\r\n' | diff - "$record"
tool list comp.mail.uupc | grep -q "^-${tab}0${tab}.*UUPC/extended and Vormel$"
tool list rec.humor | grep -q "^-${tab}0${tab}.*UUPC/extended and Vormel$"
tool folders | grep -q "^rec.humor${tab}news${tab}-${tab}"
tool act comp.mail.uupc read 1
tool folders | grep -q "^comp.mail.uupc${tab}news${tab}-${tab}"

# Storing: the next number, the active list replaced (its old contents kept as
# the backup), the index line and the article in the group file.
printf 'From: Demo User <demo@demohost.example>\nNewsgroups: Demo.local\nSubject: Second local article\nDate: Fri, 11 Dec 2026 12:00:00 +0000\nMessage-ID: <local.28@demohost.example>\n\nHello again.\n' \
    > "$work/article.txt"
[ "$(tool store-article Demo.local "$work/article.txt")" = 2 ]
grep -qx "Demo.local DEMOLOCL 00000001 00000002 y" "$news/ACTIVE"
grep -qx "Demo.local DEMOLOCL 00000001 00000001 y" "$news/ACTIVE.bak"
grep -q "^comp.mail.uupc COMPMAIL 00000001 00000005 y$" "$news/ACTIVE"
[ ! -e "$news/ACTIVE.\$\$\$" ]
tail -n 1 "$news/NEWSBASE/DEMOLOCL.IDX" | grep -q "^00000251 00000002 [0-9]\{8,\}  Second local article$"
tail -n 2 "$news/NEWSBASE/DEMOLOCL" | diff - <(printf 'Hello again.\n@@@@END\n')
expected="N${tab}0${tab}2026-12-11 07:00:00${tab}Demo User${tab}Second local article
N${tab}0${tab}2026-12-09 06:00:00${tab}Demo User${tab}Welcome to the local group"
diff <(echo "$expected") <(tool list Demo.local)

# Another writer holds the spool: nothing stored, -1, the active list untouched.
cp "$news/ACTIVE" "$work/active.before"
: > "$news/ACTIVE.\$\$\$"
set +e
output=$(tool store-article Demo.local "$work/article.txt" 2> "$work/stderr")
status=$?
set -e
[ "$output" = -1 ]
[ "$status" -eq 1 ]
grep -q "Cannot access Newsgroup: Demo.local" "$work/stderr"
cmp "$news/ACTIVE" "$work/active.before"
[ -e "$news/ACTIVE.\$\$\$" ]
rm "$news/ACTIVE.\$\$\$"

# Damaged spool files: bad lines are passed over.
printf 'garbage\n\n../../evil ../../x 1 2 y\nalt.broken BROKEN x y y\n' >> "$news/ACTIVE"
printf 'nonsense\n00000000 00000000 0  zero\n99999999 00000009 0  beyond the end\n' \
    >> "$news/NEWSBASE/COMPMAIL.IDX"
printf 'no-such.group 1 2 3\r\n\\\r\n' >> "$record"
tool folders | cut -f1,2 | diff - <(printf 'InBox\tinbox\nDrafts\tdrafts\nOutbox\toutbox\nFeatures\tuser\nWork\tuser\nDemo.local\tnews\ncomp.mail.uupc\tnews\nrec.humor\tnews\n')
[ "$(tool list comp.mail.uupc | wc -l)" -eq 2 ]

# Without UUPCNEWS, or without the snews option, there is no newsgroup.
[ "$(env -u UUPCNEWS "$VORMEL_TOOL" folders | grep -c news)" -eq 0 ]
sed -i 's/ snews//' "$work/demo/user.rc"
[ "$(tool folders | grep -c news)" -eq 0 ]

echo "news: ok"
