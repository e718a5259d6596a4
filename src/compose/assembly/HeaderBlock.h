#pragma once

#include "core/dates/DateTime.h"
#include "core/strings/String.h"

#include <ctime>
#include <iosfwd>

class TOutMsg;

// The header block of outgoing mail: folding, the date text and the fields.

// The value folded for a field whose name and ": " take indent characters:
// lines of at most 76 characters where a blank, a tab or a comma allows a
// break (a comma stays at the end of its line), continuation lines begin with
// a tab and lines end in CR LF.
String Fold(const SubString& value, unsigned indent);

// The RFC 5322 date of t in the local zone, with English names and the
// zone's hours and minutes: "Mon, 07 Dec 2026 09:15:00 +0530".
String OutgoingDateText(TTime t);

// The date of a clock reading with English names, without a zone:
// "Mon, 07 Dec 2026 09:15:00".
String EnglishDateText(const std::tm& tm);

// A new Message-ID for mail and articles: "<", hexadecimal digits, "@", the
// UUPC Domain and ">". The digits are the time in seconds, the process id and
// a counter, so that messages made within one second (an article and its
// cancel, two programs sending) never share an id.
String NewMessageId();

// Whether every line break in a header value folds it: CR LF followed by a
// blank or a tab and more than white space.
bool HasOnlyFoldingBreaks(const SubString& text);

// Writes "name: value" and the line end, the value folded when asked. A
// value with any other line break is refused: nothing is written, an
// internal fault is reported and the stream fails.
void WriteField(std::ostream& out, const char* name, const SubString& value, bool folded,
                const char* lineEnd = "\r\n");

// The mail header block from From to MIME-Version; false when the stream
// failed.
bool WriteMailHeaders(TOutMsg& message, std::ostream& out);
// The In-Reply-To line of a reply or receipt, when the text is not empty;
// returns the stream's state.
bool WriteInReplyTo(const SubString& inReplyTo, std::ostream& out);
