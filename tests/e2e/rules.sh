#!/usr/bin/env bash
# vormel-tool rules prints the stored mail rules and carries out their actions
# over a folder's rows; the list verb lists folders with the rules applied.
set -euo pipefail
# shellcheck source=lib/demo.sh
source "$(dirname "$0")/lib/demo.sh"

viewer="$VORMEL_SOURCE_DIR/tests/fixtures/bin/fake-viewer"
export FAKE_VIEWER_LOG="$work/viewer.log"
cat > "$work/demo/home/mail/VORMEL.INI" <<INI
[Mail Rule 1]
Subject=Pictures
SubjectOper=contains
Actions=52
Notification=New pictures
Save To File=$work/pictures.eml
Run Program=$viewer --rules
[Mail Rule 2]
From=Bert
FromOper=contains
Actions=1
Move To Folder=Work
[Mail Rule 3]
Subject=Welcome
SubjectOper=contains
Actions=4
Notification=Welcome mail
[Mail Rule 5]
Actions=8
INI

expected="1${tab}When Subject: contains \"Pictures\" then show a notification, store the message in $work/pictures.eml, and use message as input for $viewer --rules.
2${tab}When From: contains \"Bert\" then move the message to folder \"Work\".
3${tab}When Subject: contains \"Welcome\" then show a notification."
diff <(echo "$expected") <("$VORMEL_TOOL" rules)

# Bert's mail is listed in Work, not in the in-box.
diff <(printf 'Pictures from the trip\nWelcome to Vormel\n') <("$VORMEL_TOOL" list InBox | cut -f5)

# The actions of the in-box rows, rule by rule.
expected="1${tab}notify${tab}New pictures
1${tab}copy${tab}$work/pictures.eml
1${tab}run${tab}$viewer --rules
2${tab}notify${tab}Welcome mail"
diff <(echo "$expected") <("$VORMEL_TOOL" rules InBox 2> "$work/boxes")
diff <(printf "Automatic notification: New pictures\nAutomatic notification: Welcome mail\n") "$work/boxes"
# The copy is kept in folder form; the program got a file of its own, gone
# once the program had ended.
[ "$(head -c 22 "$work/pictures.eml" | tr '\1\r\n' xcn)" = xxxxxxxxxxxxxxxxxxxxcn ]
grep -q "^Subject: Pictures from the trip" "$work/pictures.eml"
[ "$(head -1 "$FAKE_VIEWER_LOG")" = --rules ]
handed=$(sed -n 2p "$FAKE_VIEWER_LOG")
[ "$handed" != "$work/pictures.eml" ] && [ ! -e "$handed" ]
grep -q "^Subject: Pictures from the trip" "$FAKE_VIEWER_LOG.file"
# Storing the message read it: the commit took it into the in-box's own file.
grep -q "Pictures from the trip" "$work/demo/home/mail/MailRead.spb"

# In Work the reply the rules moved there is assigned to it again.
expected="1${tab}move${tab}Work
1${tab}notify${tab}Welcome mail"
diff <(echo "$expected") <("$VORMEL_TOOL" rules Work 2> /dev/null)

# Mistakes: exit status 2.
expect_mistakes "rules InBox Work" "rules Nowhere"

echo "rules: ok"
