#!/usr/bin/env bash
# Writes a small UUPC/extended environment for trying the program: a system and a
# user configuration file, every directory they name, a mailbox with a few
# messages, a folder of the user's own, a draft, a mail job waiting in the
# spool and a news spool with a few groups. Usage: make-demo-env.sh DIR
# Prints the three variables to export, as shell assignments. Mail sent in the
# demo goes to the demo mailbox through vormel-demo-deliver (VORMEL_DEMO_DELIVER,
# else the one of the build folder beside this script).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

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
Options=autoinclude snews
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

settings="$dir/home/mail/VORMEL.INI"
if [ ! -e "$settings" ]; then
    deliver=${VORMEL_DEMO_DELIVER:-$top/build/tools/vormel-demo-deliver}
    printf '[Settings]\r\nSendmail=%s %s\r\n' "$deliver" "$mailbox" > "$settings"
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

# The news spool: the active list, one group file and index per group in
# NEWSBASE, the history of cross-posted articles and the user's read record.
# Article lines end in a bare LF; each article is followed by "@@@@END".
news="$dir/news"
if [ ! -e "$news/ACTIVE" ]; then
    mkdir -p "$news/NEWSBASE"
    # add_article BASE NUMBER DATE-SECONDS SUBJECT < article
    add_article() {
        local group="$news/NEWSBASE/$1"
        local offset
        offset=$(stat -c %s "$group" 2> /dev/null || echo 0)
        cat >> "$group"
        echo "@@@@END" >> "$group"
        printf '%08d %08d %08d  %s\n' "$offset" "$2" "$3" "$4" >> "$group.IDX"
    }
    # One article cross-posted to two groups: a copy in each.
    crossposted=$(cat <<'ARTICLE'
Path: hub!news
From: Erik Engel <erik@example.org>
Newsgroups: comp.mail.uupc,rec.humor
Subject: UUPC/extended and Vormel
Date: Wed, 09 Dec 2026 09:00:00 +0000
Message-ID: <uupc.21@example.org>

Has anybody tried the new mail reader with UUPC/extended?
ARTICLE
    )
    echo "$crossposted" | add_article COMPMAIL 1 1796806800 "UUPC/extended and Vormel"
    add_article COMPMAIL 2 1796900400 "Re: UUPC/extended and Vormel" <<'ARTICLE'
Path: hub!news
From: Frida Falk <frida@example.net>
Newsgroups: comp.mail.uupc
Subject: Re: UUPC/extended and Vormel
Summary: It reads the spool in place
Date: Thu, 10 Dec 2026 11:00:00 +0000
Message-ID: <reply.22@example.net>
References: <uupc.21@example.org>

Yes: it reads the news spool in place and keeps a read record.
ARTICLE
    add_article COMPMAIL 3 1796918400 "Wrong group, sorry" <<'ARTICLE'
Path: hub!news
From: Gustav Grau <gustav@example.com>
Newsgroups: comp.mail.uupc
Subject: Wrong group, sorry
Date: Thu, 10 Dec 2026 16:00:00 +0000
Message-ID: <oops.23@example.com>

This went to the wrong group.
ARTICLE
    add_article COMPMAIL 4 1796922000 "cmsg cancel <oops.23@example.com>" <<'ARTICLE'
Path: hub!news
From: Gustav Grau <gustav@example.com>
Newsgroups: comp.mail.uupc
Subject: cmsg cancel <oops.23@example.com>
Control: cancel <oops.23@example.com>
Date: Thu, 10 Dec 2026 17:00:00 +0000
Message-ID: <cancel.24@example.com>

cancel <oops.23@example.com>
ARTICLE
    add_article COMPMAIL 5 1262340000 "Old news" <<'ARTICLE'
Path: hub!news
From: Hanna Horn <hanna@example.org>
Newsgroups: comp.mail.uupc
Subject: Old news
Date: Fri, 01 Jan 2010 10:00:00 +0000
Expires: Sun, 31 Jan 2010 10:00:00 +0000
Message-ID: <old.25@example.org>

This article has long expired.
ARTICLE
    echo "$crossposted" | add_article RECHUMOR 1 1796806800 "UUPC/extended and Vormel"
    add_article RECHUMOR 2 1796727600 "A modem walks into a bar" <<'ARTICLE'
Path: hub!news
From: Ida Iversen <ida@example.net>
Newsgroups: rec.humor
Subject: A modem walks into a bar
Date: Tue, 08 Dec 2026 11:00:00 +0000
Message-ID: <joke.26@example.net>

... and says: ATDT.
ARTICLE
    add_article DEMOLOCL 1 1796814000 "Welcome to the local group" <<'ARTICLE'
Path: demohost!demo
From: Demo User <demo@demohost.example>
Newsgroups: Demo.local
Subject: Welcome to the local group
Date: Wed, 09 Dec 2026 11:00:00 +0000
Message-ID: <local.27@demohost.example>

Articles of this group stay on this machine.
ARTICLE
    cat > "$news/ACTIVE" <<'ACTIVE'
comp.mail.uupc COMPMAIL 00000001 00000005 y
rec.humor RECHUMOR 00000001 00000002 y
Demo.local DEMOLOCL 00000001 00000001 y
ACTIVE
    printf '<uupc.21@example.org> 1796806900 comp.mail.uupc 00000001  rec.humor 00000001  \n' \
        > "$news/HISTORY"
    printf 'rec.humor 2\r\n' > "$dir/home/SNEWS.NRC"
fi

# A folder of messages that show the MIME features: a picture with an
# attachment, alternatives, an embedded message, a uuencoded file, quoted-
# printable text, encoded words in two character sets, DOS text, a long
# letter with links of every kind and a message sent in two parts.
features="$dir/home/mail/features.spb"
if [ ! -e "$features" ]; then
    {
        echo "$separator"
        cat <<'MAIL'
From: Carla Gomez <carla@example.com>
To: demo@demohost.example
Subject: Pictures from the trip, at last
Date: Thu, 10 Dec 2026 08:00:00 -0500
Message-ID: <mixed.10@example.com>
MIME-Version: 1.0
Content-Type: multipart/mixed; boundary="=-mixed-demo"

This is a MIME message.

--=-mixed-demo
Content-Type: text/plain; charset=us-ascii

Here is the sunset, and my notes of the route.

--=-mixed-demo
Content-Type: image/gif
Content-Transfer-Encoding: base64
Content-Disposition: inline; filename="sunset.gif"

R0lGODdhIAAYAIEAAP///8geHh54yPrIACwAAAAAIAAYAAAC/5QoUaJEiRIlSpQoUaJEiRIlSpQo
UaJEiRIlSpQoUaJEiRIlSpQoUaJEiRIlSpQoUaJEiRIlSpQoUaJEiRI3bty4caJEiRIlSpQoUaJE
iRo3bty4caNEiRIlSpQoUaJEjRs3bty4ceNGiRIlSpQoUaJEjRs3bty4ceNGiRIlSpQoUaLEjRs3
bty4cePGiRIlSpQoUaLGjRs3bty4cePGjRIlSpQoUaLGjRs3bty4cePGjRIlSpQoUaLGjRs3bty4
cePGjRIlSpQoUaLGjRs3bty4cePGjRIlSkyYMGHGjRs3bty4cePGjQkTJkyYMGHGjRs3bty4cePG
jQkTJkyYMLJhxo0bN27cuHHjxo0JEyZMmDBhxo0bN27cuHHjxo0JEyZMmDBhxo0bN27cuHHjxo0J
EyZMmDBhwo0bN27cuHHjxoUJEyZMmDBhwowbN27cuHHjxoQJEyZMmDBhwowbN27cuHHjxoQJEyZM
mDBhwoQZN27cuHFjwoQJEyZMmDBhwoQJN27cuHFhwoQJEyZMmDBhwoQJEyZMmDBhwoQJEyZMmDBh
woQJEyZMmDBhwoQJEyYFADs=
--=-mixed-demo
Content-Type: text/x-notes; charset=us-ascii
Content-Disposition: attachment; filename="route.txt"
Content-Description: Notes of the route

Day 1: Sevilla
Day 2: Cordoba
--=-mixed-demo--
MAIL
        echo "$separator"
        cat <<'MAIL'
From: Dora Dietz <dora@example.org>
To: demo@demohost.example
Subject: Agenda (plain and HTML)
Date: Thu, 10 Dec 2026 09:30:00 +0100
Message-ID: <alternative.11@example.org>
MIME-Version: 1.0
Content-Type: multipart/alternative; boundary=alt-demo

--alt-demo
Content-Type: text/plain; charset=us-ascii

Agenda: 1. Budget 2. Holidays

--alt-demo
Content-Type: text/html; charset=us-ascii

<html><body><ol><li>Budget</li><li>Holidays</li></ol></body></html>

--alt-demo--
MAIL
        echo "$separator"
        cat <<'MAIL'
From: Bert Brown <bert@example.net>
To: demo@demohost.example
Subject: Fwd: Minutes of Monday's meeting
Date: Thu, 10 Dec 2026 11:00:00 +0000
Message-ID: <forward.12@example.net>
MIME-Version: 1.0
Content-Type: multipart/mixed; boundary=fwd-demo

--fwd-demo

Dora's minutes, as promised.

--fwd-demo
Content-Type: message/rfc822

From: Dora Dietz <dora@example.org>
To: team@example.org
Subject: Minutes of Monday's meeting
Date: Mon, 07 Dec 2026 16:40:00 +0100

From now on we meet on Mondays.

--fwd-demo--
MAIL
        echo "$separator"
        cat <<'MAIL'
From: Erik Eriksen <erik@example.no>
To: demo@demohost.example
Subject: The file you asked for
Date: Thu, 10 Dec 2026 12:15:00 +0100
Message-ID: <uuencode.13@example.no>

Here it comes, uuencoded the old way:

begin 644 uudemo.txt
M5F]R;65L(&1E;6\@9FEL93H@=&AI<R!T97AT('1R879E;&QE9"!U=65N8V]D
$960N"@``
`
end

Regards, Erik
MAIL
        echo "$separator"
        cat <<'MAIL'
From: =?ISO-8859-1?Q?Fran=E7ois_Fournier?= <francois@example.fr>
To: demo@demohost.example
Subject: =?ISO-8859-1?Q?Caf=E9_cr=E8me_=E0_la_gare?=
Date: Thu, 10 Dec 2026 14:00:00 +0100
Message-ID: <latin1.14@example.fr>
MIME-Version: 1.0
Content-Type: text/plain; charset=ISO-8859-1
Content-Transfer-Encoding: quoted-printable

Rendez-vous au caf=E9 de la gare =E0 15 h, pr=E8s du quai num=E9ro=20
deux. Cette ligne est tr=E8s longue et continue apr=E8s une coupure douce=
 sans retour =E0 la ligne.
MAIL
        echo "$separator"
        cat <<'MAIL'
From: =?ISO-8859-2?Q?Gra=BFyna_G=F3rska?= <grazyna@example.pl>
To: demo@demohost.example
Subject: =?ISO-8859-2?Q?Pozdrowienia_z_=A3odzi?=
Date: Thu, 10 Dec 2026 15:30:00 +0100
Message-ID: <latin2.15@example.pl>
MIME-Version: 1.0
Content-Type: text/plain; charset=ISO-8859-2
Content-Transfer-Encoding: quoted-printable

Serdeczne pozdrowienia z =A3odzi! Za=BF=F3=B3=E6 g=EA=B6l=B1 ja=BC=F1.
MAIL
        echo "$separator"
        printf 'From: Hans Huber <hans@example.de>\nTo: demo@demohost.example\n'
        printf 'Subject: Gr\201\341e aus M\201nchen (DOS)\nDate: Thu, 10 Dec 2026 16:45:00 +0100\n'
        printf 'Message-ID: <cp850.16@example.de>\nX-Charset: CP850\n\n'
        printf 'Sch\224ne Gr\201\341e aus M\201nchen, sch\204rfer Caf\202!\n'
        printf '\332\304\304\304\277\n\263 ok \263\n\300\304\304\304\331\n'
        echo "$separator"
        cat <<'MAIL'
From: Jon Jensen <jon@example.com>
To: demo@demohost.example
Subject: Links of every kind, and a long letter
Date: Wed, 09 Dec 2026 07:00:00 +0100
Message-ID: <links.18@example.com>

Hello,

the project lives at http://www.example.com/vormel/index.html and the
files are on ftp://ftp.example.com/pub/vormel/ for anyone to fetch.
Talk about it in news:comp.mail.uupc or news:demo.local, write to me at
mailto:<jon@example.com> or to the list at vormel-users@lists.example.org,
and have a look at www.example.org/tips when you are bored.

MAIL
        for n in $(seq 1 60); do
            printf 'Paragraph %d. This letter goes on and on, so that the viewer has to ' "$n"
            printf 'wrap its lines and scroll; every tenth paragraph carries a link again.\n'
            if [ $((n % 10)) = 0 ]; then
                printf 'See http://www.example.com/page%d.html for more.\n' "$n"
            fi
            printf '\n'
        done
        printf 'Jon\n'
        for part in 1 2; do
            echo "$separator"
            cat <<MAIL
From: Ines Ibsen <ines@example.dk>
To: demo@demohost.example
Subject: Travel report (part $part of 2)
Date: Thu, 10 Dec 2026 18:00:0$part +0100
Message-ID: <partial.$part.17@example.dk>
MIME-Version: 1.0
Content-Type: message/partial; id="report.17@example.dk"; number=$part; total=2

MAIL
            # The line end after each message is the folder's, so the first
            # slice ends with a blank line to keep the line end of its text.
            if [ "$part" = 1 ]; then
                cat <<'MAIL'
Subject: Travel report
Message-ID: <report.17@example.dk>
Content-Type: text/plain; charset=us-ascii

This report was too long for one message, so it was sent in two parts.
The first part ends here,

MAIL
            else
                cat <<'MAIL'
and the second part carries the rest: both are shown as one message.
MAIL
            fi
        done
    } | LC_ALL=C sed 's/$/\r/' > "$features"
fi

echo "UUPCSYSRC=$dir/uupc.rc"
echo "UUPCUSRRC=$dir/user.rc"
echo "UUPCNEWS=$news"
