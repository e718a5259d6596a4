#!/usr/bin/env bash
# Writes a small UUPC/extended environment for trying the program: a system and a
# user configuration file, every directory they name, a mailbox with a few
# messages, a folder of the user's own, a draft and a mail job waiting in the
# spool. Usage: make-demo-env.sh DIR
# Prints the two variables to export, as shell assignments.
set -euo pipefail

dir=${1:?usage: make-demo-env.sh DIR}
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)

mkdir -p "$dir/spool/hub/C" "$dir/spool/hub/D" "$dir/temp" "$dir/home/mail" "$dir/maildir" "$dir/news"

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

# Mail files end their lines in CR LF; the folder is in the mail system's own
# form, a line of twenty 0x01 bytes before every message.
crlf() { sed 's/$/\r/'; }
separator=$(printf '\001%.0s' {1..20})

folder="$dir/home/mail/work.spb"
if [ ! -e "$folder" ]; then
    {
        echo "$separator"
        cat <<'MAIL'
From: Dora Dietz <dora@example.org>
To: demo@demohost.example
Subject: Minutes of Monday's meeting
Date: Mon, 07 Dec 2026 16:40:00 +0100
Message-ID: <minutes.4@example.org>

From now on we meet on Mondays.
MAIL
        echo "$separator"
        cat <<'MAIL'
From: Demo User <demo@demohost.example>
To: Dora Dietz <dora@example.org>
Subject: Re: Minutes of Monday's meeting
Date: Tue, 08 Dec 2026 08:05:00 +0100
Message-ID: <thanks.5@demohost.example>
In-Reply-To: <minutes.4@example.org>

Thank you, Dora.
MAIL
    } | crlf > "$folder"
fi

draft="$dir/home/mail/draft000.tmp"
if [ ! -e "$draft" ]; then
    crlf > "$draft" <<'MAIL'
To: Anna Andersen <anna@example.org>
Subject: Plans for the weekend
X-Mailer: Vormel

Dear Anna, shall we
MAIL
fi

# A mail job of rmail for the mail server hub: its command, data and execute
# files under the DOS names the spool gives D.demohosN0001 and D.demohosX0001.
command="$dir/spool/hub/C/(ez\`lc9"
if [ ! -e "$command" ]; then
    printf 'S D.demohosN0001 D.demohosN0001 demo - D.demohosN0001 0666 demo\n' > "$command"
    printf 'S D.demohosX0001 X.demohosX0001 demo - D.demohosX0001 0666 demo\n' >> "$command"
    crlf > "$dir/spool/hub/D/#~}75g\$" <<'MAIL'
From: Demo User <demo@demohost.example>
To: Anna Andersen <anna@example.org>
Subject: Re: Pictures from the trip
Date: Thu, 10 Dec 2026 10:00:00 +0100
Message-ID: <pictures.6@demohost.example>

They are lovely, thank you.
MAIL
    printf 'U demo demohost\nF D.demohosN0001\nI D.demohosN0001\nC rmail anna@example.org\n' \
        > "$dir/spool/hub/D/\$#f86^("
fi

echo "UUPCSYSRC=$dir/uupc.rc"
echo "UUPCUSRRC=$dir/user.rc"
