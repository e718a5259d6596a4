#pragma once

#include "core/dates/DateTime.h"
#include "core/strings/String.h"

#include <iosfwd>

class TCancelMsg;
class TNewsOutMsg;

// The header blocks of articles and cancels. Their field lines end in a bare
// line feed, as the news spool and rnews take them; folded values keep the
// CR LF of their continuation lines.

// The Date and Expires text of an article: t in Greenwich time with English
// names, "Fri, 11 Dec 2026 12:00:00 GMT". Empty when t cannot be shown.
String ArticleDateText(TTime t);

// The article's header block from Path to MIME-Version, with a new
// Message-ID; the Summary is put into encoded words first unless it holds
// some already. False when the stream failed.
bool WriteArticleHeaders(TNewsOutMsg& article, std::ostream& out);

// The whole cancel article, header block and body, with a new Message-ID.
void WriteCancelArticle(TCancelMsg& cancel, std::ostream& out);
