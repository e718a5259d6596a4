#!/usr/bin/env bash
# vormel-tool list prints a folder's rows as the message list shows them;
# vormel-tool act changes rows and commits the folder as leaving it does.
set -euo pipefail
# shellcheck source=lib/demo.sh
source "$(dirname "$0")/lib/demo.sh"
list() { "$VORMEL_TOOL" list "$1"; }

# New mail: the thread with the later mail first, the reply above what it
# answers; the encoded sender decoded.
expected="N${tab}0${tab}2026-12-09 18:30:45${tab}Carla Gómez${tab}Pictures from the trip
N${tab}1${tab}2026-12-08 09:02:11${tab}Bert Brown${tab}Re: Welcome to Vormel
N${tab}0${tab}2026-12-07 03:15:00${tab}Anna Andersen${tab}Welcome to Vormel"
diff <(echo "$expected") <(list InBox)
expected="-${tab}1${tab}2026-12-08 02:05:00${tab}To: Dora Dietz${tab}Re: Minutes of Monday's meeting
-${tab}0${tab}2026-12-07 10:40:00${tab}Dora Dietz${tab}Minutes of Monday's meeting"
diff <(echo "$expected") <(list Work)

# Folder names given in another letter case name the same folder.
diff <(list InBox) <(list inbox)
diff <(list Work) <(list WORK)

# Read mail leaves the mailbox for the in-box's own file and loses its mark.
"$VORMEL_TOOL" act InBox read 3
grep -q "Welcome to Vormel" "$work/demo/home/mail/MailRead.spb"
expected="N${tab}0${tab}2026-12-09 18:30:45${tab}Carla Gómez${tab}Pictures from the trip
N${tab}1${tab}2026-12-08 09:02:11${tab}Bert Brown${tab}Re: Welcome to Vormel
-${tab}0${tab}2026-12-07 03:15:00${tab}Anna Andersen${tab}Welcome to Vormel"
diff <(echo "$expected") <(list InBox)

# A deleted row is gone after the commit, a moved one lives in its new
# folder; undo with nothing pending changes nothing.
"$VORMEL_TOOL" act InBox delete 1
"$VORMEL_TOOL" act InBox move 1 --to Work
"$VORMEL_TOOL" act InBox undo 1
expected="-${tab}0${tab}2026-12-07 03:15:00${tab}Anna Andersen${tab}Welcome to Vormel"
diff <(echo "$expected") <(list InBox)
expected="-${tab}0${tab}2026-12-08 09:02:11${tab}Bert Brown${tab}Re: Welcome to Vormel
-${tab}1${tab}2026-12-08 02:05:00${tab}To: Dora Dietz${tab}Re: Minutes of Monday's meeting
-${tab}0${tab}2026-12-07 10:40:00${tab}Dora Dietz${tab}Minutes of Monday's meeting"
diff <(echo "$expected") <(list Work)
if grep -q "Pictures from the trip" "$work/demo/maildir/demo.spb"; then exit 1; fi

# Mistakes: exit status 2 and nothing changed.
expect_mistakes "list Nowhere" "act InBox read 2" "act InBox move 1" "act InBox touch 1" \
                "act InBox move 1 --to Nowhere" "act InBox read x"
diff <(echo "-${tab}0${tab}2026-12-07 03:15:00${tab}Anna Andersen${tab}Welcome to Vormel") <(list InBox)

echo "list: ok"
