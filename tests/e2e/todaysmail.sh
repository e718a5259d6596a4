#!/usr/bin/env bash
# Mail as today's programs and phones write it, through list, show and
# save: UTF-8 header text, RFC 2231 and Content-Type file names, encoded
# file names, HTML without a text part, flowed text and an empty attachment.
set -euo pipefail
# shellcheck source=lib/demo.sh
source "$(dirname "$0")/lib/demo.sh"

# No program is associated with any type.
: > "$work/mime.types"
: > "$work/mailcap"
export VORMEL_MIME_TYPES="$work/mime.types" VORMEL_MAILCAP="$work/mailcap" VORMEL_MIME_INFO="$work"
show() { "$VORMEL_TOOL" show Today "$@"; }

# One message per line of the table: its date, then its header and body.
message() {
    printf 'From sender %s\n' "$1"
    printf 'To: demo@demohost.example\nDate: %s\nMIME-Version: 1.0\n' "$1"
    cat
    printf '\n'
}
{
message "Mon, 7 Dec 2026 09:00:00 -0500" <<'MAIL'
From: Jürgen Weiß <jw@example.de>
Subject: Grüße aus Köln

Bis bald!
MAIL
message "Tue, 8 Dec 2026 09:00:00 -0500" <<'MAIL'
From: =?UTF-8?Q?Zo=C3=AB?= Quinn <zoe@example.org>
Subject: =?UTF-8?B?UGzDpG5l?= for Monday
Content-Type: multipart/mixed; boundary="=_mix"

--=_mix
Content-Type: text/plain; charset=utf-8

The plan is attached.
--=_mix
Content-Type: application/pdf; name="plan.pdf"
Content-Disposition: attachment;
 filename*=UTF-8''%C3%BCber%20plan.pdf
Content-Transfer-Encoding: base64

JVBERi0xLjQK
--=_mix--
MAIL
message "Wed, 9 Dec 2026 09:00:00 -0500" <<'MAIL'
From: Mia <mia@example.net>
Subject: Photo
Content-Type: multipart/mixed; boundary="Apple-Mail-1"

--Apple-Mail-1
Content-Type: image/jpeg; name="IMG_0042.JPG"
Content-Transfer-Encoding: base64

/9j/4AAQSkZJRgABAQ==
--Apple-Mail-1
Content-Type: application/vnd.ms-excel;
 name="=?iso-8859-1?Q?Ums=E4tze_2026.xls?="
Content-Transfer-Encoding: base64

0M8R4A==
--Apple-Mail-1--
MAIL
message "Thu, 10 Dec 2026 09:00:00 -0500" <<'MAIL'
From: "Shop" <news@shop.example>
Subject: Your order
Content-Type: multipart/alternative; boundary="alt"

--alt
Content-Type: text/html; charset="iso-8859-1"
Content-Transfer-Encoding: quoted-printable

<html><head><style>td {font-size: 10pt}</style><script>track()</script></he=
ad><body><h1>Thank you!</h1><p>Your order:</p><ul><li>1 &times; Tasse</li>=
<li>2 &times; L=F6ffel</li></ul><p>Track it <a href=3D"https://shop.example=
/t/42">here</a>.</p><img src=3D"https://shop.example/pixel.gif"></body></ht=
ml>
--alt--
MAIL
message "Fri, 11 Dec 2026 09:00:00 -0500" <<'MAIL'
From: Ben <ben@example.com>
Subject: Re: Lunch
Content-Type: text/plain; charset=us-ascii; format=flowed

Fine with me, let us meet at the usual place at noon, if the weather 
holds.

Anna wrote:
> Shall we have lunch on Friday? I know a new place that 
> everybody likes.
-- 
Ben
MAIL
message "Sat, 12 Dec 2026 09:00:00 -0500" <<'MAIL'
From: Carl <carl@example.com>
Subject: Nothing inside
Content-Type: multipart/mixed; boundary="e"

--e
Content-Type: text/plain

An empty file follows.
--e
Content-Type: application/octet-stream; name="empty.dat"
Content-Disposition: attachment; filename="empty.dat"

--e--
MAIL
} > "$work/demo/home/mail/today.spb"

# Senders and subjects: raw UTF-8 and encoded words alike.
expected="-${tab}0${tab}Carl${tab}Nothing inside
-${tab}0${tab}Ben${tab}Re: Lunch
-${tab}0${tab}Shop${tab}Your order
-${tab}0${tab}Mia${tab}Photo
-${tab}0${tab}Zoë Quinn${tab}Pläne for Monday
-${tab}0${tab}Jürgen Weiß${tab}Grüße aus Köln"
diff <(echo "$expected") <("$VORMEL_TOOL" list Today | cut -f 1,2,4,5)

diff <(printf '  header Subject: Grüße aus Köln\n  header From: Jürgen Weiß <jw@example.de>\n') \
    <(show 6 | sed -n 2,3p)

# Attachment rows show the file name where there is no description.
diff <(echo "  attachment application/pdf | über plan.pdf | (Type is application/pdf)") \
    <(show 5 | grep attachment)
expected="  attachment image/jpeg | IMG_0042.JPG | (Type is image/jpeg)
  attachment application/vnd.ms-excel | Umsätze 2026.xls | (Type is application/vnd.ms-excel)"
diff <(echo "$expected") <(show 4 | grep attachment)

# HTML alone: its text, then the row that opens it.
expected="  text UTF-8 -1 0
  | Thank you!
  | 
  | Your order:
  | 
  | * 1 × Tasse
  | * 2 × Löffel
  | 
  | Track it here <https://shop.example/t/42>.
  attachment text/html |  | (Type is text/html)"
diff <(echo "$expected") <(show 3 | tail -n +6)

# Flowed text: one line per paragraph, quotes kept.
expected="  | Fine with me, let us meet at the usual place at noon, if the weather holds.
  | 
  | Anna wrote:
  | > Shall we have lunch on Friday? I know a new place that everybody likes.
  | -- 
  | Ben"
diff <(echo "$expected") <(show 2 | tail -n +7)

# Saving: the decoded attachment, and an empty part as an empty file.
"$VORMEL_TOOL" save Today 5 2 "$work/plan.pdf"
[ "$(cat "$work/plan.pdf")" = "%PDF-1.4" ]
diff <(echo "  attachment application/octet-stream | empty.dat | (Type is application/octet-stream)") \
    <(show 1 | grep attachment)
"$VORMEL_TOOL" save Today 1 2 "$work/empty.dat"
[ -f "$work/empty.dat" ] && [ ! -s "$work/empty.dat" ]
