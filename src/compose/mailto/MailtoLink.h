#pragma once

#include "core/strings/String.h"

// The fields of a mail link (RFC 6068, "mailto:ADDRESS?subject=...&body=..."),
// decoded into the program's character set: what a new message from the link
// starts with. Recipient, CC and subject are single lines; the body's lines
// end in CR LF.
struct TMailtoFields
{
    String to;
    String cc;
    String subject;
    String body;
};

// True when the text starts with "mailto:" (ASCII letters without regard to case).
bool IsMailtoLink(const SubString& text);
// Reads a mail link. Addresses given as "to" and "cc" fields join those of
// the address part, separated by ", "; other fields (bcc, in-reply-to, other
// headers) are left out, so that a link cannot add hidden recipients or
// header lines. False, with fields untouched, when the text is no mail link
// or too long to be one.
bool ParseMailtoLink(const SubString& link, TMailtoFields& fields);
