#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Text in the flowed format of RFC 3676: lines that end in a space continue
// on the next line of the same quote depth, so a paragraph can be shown and
// quoted at any width.

// One paragraph: its quote depth (the ">" in front of its lines) and its
// text without them, without stuffing and without soft line breaks.
struct TFlowedParagraph
{
    unsigned quoteDepth = 0;
    std::string text;
};

// The paragraphs of flowed text (any line ends; bytes in any ASCII-based
// charset). With delSp (the DelSp=yes parameter) the space before a soft
// line break was added by the sender and is dropped when lines are joined.
// The signature separator "-- " always ends a paragraph.
std::vector<TFlowedParagraph> FlowedParagraphs(const char* text, size_t length, bool delSp);

// The paragraphs as text, one line each, with CR LF ends: a quoted paragraph
// begins with one ">" per level and a space.
std::string FlowedParagraphsText(const std::vector<TFlowedParagraph>& paragraphs);

// The paragraphs text of a flowed body's bytes, quoted-printable decoded in
// place first when asked.
std::string FlowedBodyText(char* bytes, size_t length, bool quotedPrintable, bool delSp);
