#!/usr/bin/env bash
# Mail sent through vormel-rmail and a real mail transport (exim4, with a
# configuration of the test's own that delivers every message into one folder
# file of the demo environment) arrives, and vormel-tool lists it.
set -euo pipefail
# shellcheck source=lib/demo.sh
source "$(dirname "$0")/lib/demo.sh"
demo="$work/demo"
exim=/usr/sbin/exim4
[ -x "$exim" ] || { echo "transport: exim4 is missing (tools/install-deps.sh installs it)"; exit 1; }
[ "$(id -u)" -eq 0 ] || { echo "transport: exim4 with a configuration of its own needs root"; exit 1; }

# Exim delivers as its own user: it owns the spool and the folder file and
# may pass through the directories above them.
exim_user=Debian-exim
chmod 755 "$work" "$demo" "$demo/home" "$demo/home/mail"
mkdir -p "$work/exim"
chown "$exim_user:$exim_user" "$work/exim"
folder="$demo/home/mail/delivered.spb"
: > "$folder"
chown "$exim_user:$exim_user" "$folder"
cat > "$work/exim.conf" <<CONF
keep_environment =
primary_hostname = demohost.example
spool_directory = $work/exim
log_file_path = $work/exim/%slog
exim_user = $exim_user
exim_group = $exim_user
begin routers
everyone:
  driver = accept
  transport = folder
begin transports
folder:
  driver = appendfile
  file = $folder
  user = $exim_user
  use_lockfile = false
  use_fcntl_lock = true
CONF
printf '[Settings]\r\nSendmail=%s -C %s -t -oi -odi\r\n' "$exim" "$work/exim.conf" \
    > "$demo/home/mail/VORMEL.INI"

"$VORMEL_TOOL" compose new --to 'Bert Brown <bert@example.net>' --subject 'Through exim' --send
grep -q '^Subject: Through exim' "$folder"
"$VORMEL_TOOL" list Delivered | grep -q "${tab}Through exim\$"

# A Cyrillic and Chinese letter arrives through exim and reads back intact.
printf 'Привет, мир\n你好，世界\n' > letter.txt
"$VORMEL_TOOL" compose new --to 'Иван Петров <bert@example.net>' --subject 'Привет 你好' \
    --body letter.txt --send
# Both letters may carry the same second: find the row by its subject.
row=$("$VORMEL_TOOL" list Delivered | grep -n "${tab}Привет 你好\$" | cut -d: -f1)
"$VORMEL_TOOL" show Delivered "$row" > shown
grep -qx '  header Subject: Привет 你好' shown
grep -qx '  header To: Иван Петров <bert@example.net>' shown
grep -qx '  text UTF-8 -1 1' shown
grep -qx '  | Привет, мир' shown
grep -qx '  | 你好，世界' shown
"$VORMEL_TOOL" list Delivered | grep -q "${tab}Привет 你好\$"

echo "transport: ok"
