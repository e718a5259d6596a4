#pragma once

#include <cstddef>
#include <string>

// Plain text of an HTML document, for reading HTML mail in a text view.
// Nothing is fetched and nothing runs: scripts, styles and the document head
// are left out, pictures become their alternative text.

// The text of UTF-8 HTML, in UTF-8 with CR LF line ends: paragraphs and
// headings separated by blank lines, line breaks kept, list items on lines
// of their own ("* " or their number), quoted blocks with "> " in front of
// each line, preformatted text as it stands, entities decoded, and the
// address of each link after its text ("text <address>") unless the text
// already shows it. Empty when the document holds no text.
std::string HtmlToText(const char* html, size_t length);

// The charset that a meta element near the start of the HTML names
// (charset="..." or http-equiv Content-Type); empty when none does.
std::string HtmlMetaCharset(const char* html, size_t length);
