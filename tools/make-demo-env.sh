#!/usr/bin/env bash
# Writes a small UUPC/extended environment for trying the program: a system and a
# user configuration file, every directory they name and a mailbox with a few
# messages. Usage: make-demo-env.sh DIR
# Prints the two variables to export, as shell assignments.
set -euo pipefail

dir=${1:?usage: make-demo-env.sh DIR}
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)

mkdir -p "$dir/spool/hub/C" "$dir/temp" "$dir/home/mail" "$dir/maildir" "$dir/news"

cat > "$dir/uupc.rc" <<RC
# UUPC/extended system configuration (demo)
nodename=demohost
Domain=demohost.example
MailServ=hub
SpoolDir=$dir/spool
TempDir=$dir/temp
MailDir=$dir/maildir
MailExt=spb
NewsDir=$dir/news
Home=$dir/home
Folders=~/mail
Signature=signature.txt
Options=nobackup
RC

cat > "$dir/user.rc" <<RC
# UUPC/extended user configuration (demo)
Mailbox=demo
Name=Demo User
Organization=Vormel demonstration
Options=autoinclude
RC

printf 'Demo User\r\n' > "$dir/home/signature.txt"

mailbox="$dir/maildir/demo.spb"
if [ ! -e "$mailbox" ]; then
    cat > "$mailbox" <<'MAIL'
From anna@example.org Mon Dec  7 09:15:00 2026
From: Anna Andersen <anna@example.org>
To: demo@demohost.example
Subject: Welcome to Vormel
Date: Mon, 07 Dec 2026 09:15:00 +0100
Message-ID: <welcome.1@example.org>

Hello,

this mailbox was made for you to try the program.

Anna

From bert@example.net Tue Dec  8 14:02:11 2026
From: Bert Brown <bert@example.net>
To: demo@demohost.example
Subject: Re: Welcome to Vormel
Date: Tue, 08 Dec 2026 14:02:11 +0000
Message-ID: <reply.2@example.net>
In-Reply-To: <welcome.1@example.org>
References: <welcome.1@example.org>

> this mailbox was made for you to try the program.

And threads work too.

From carla@example.com Wed Dec  9 18:30:45 2026
From: Carla =?ISO-8859-1?Q?G=F3mez?= <carla@example.com>
To: demo@demohost.example
Subject: Pictures from the trip
Date: Wed, 09 Dec 2026 18:30:45 -0500
Message-ID: <trip.3@example.com>
MIME-Version: 1.0
Content-Type: text/plain; charset=ISO-8859-1
Content-Transfer-Encoding: quoted-printable

Hola! The pictures follow in another message.
=A1Hasta pronto!

MAIL
fi

echo "UUPCSYSRC=$dir/uupc.rc"
echo "UUPCUSRRC=$dir/user.rc"
