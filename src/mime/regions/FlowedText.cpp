/*
 * Turns flowed text into paragraphs and writes them back as plain CR LF lines. FlowedParagraphs
 * reads line by line, strips the quote marks and one stuffed space, and appends each line to the
 * open paragraph while the line before it ended in a space at the same depth. FlowedParagraphsText
 * writes each paragraph as one line, and FlowedBodyText chains the two after an optional
 * quoted-printable decode.
 */
#include "mime/regions/FlowedText.h"

#include "mime/codecs/QuotedPrintable.h"

namespace {

bool IsSignatureSeparator(const char* line, size_t length)
{
    // Only exactly "-- " after quotes and stuffing counts; "--" or "-- x" do not.
    return length == 3 && line[0] == '-' && line[1] == '-' && line[2] == ' ';
}

} // namespace

std::vector<TFlowedParagraph> FlowedParagraphs(const char* text, size_t length, bool delSp)
{
    std::vector<TFlowedParagraph> paragraphs;
    // The paragraph being joined, or none when the last line ended one.
    bool open = false;
    size_t from = 0;
    while (from < length) {
        size_t to = from;
        while (to < length && text[to] != '\n')
            ++to;
        // next steps past the LF; the last line may have none.
        const size_t next = to < length ? to + 1 : to;
        if (to > from && text[to - 1] == '\r')
            --to;

        const char* line = text + from;
        size_t lineLength = to - from;
        unsigned depth = 0;
        while (lineLength > 0 && *line == '>') {
            ++depth;
            ++line;
            --lineLength;
        }
        // Space-stuffing protects a leading space, ">" or "From ".
        if (lineLength > 0 && *line == ' ') {
            ++line;
            --lineLength;
        }
        const bool separator = IsSignatureSeparator(line, lineLength);
        // The separator's own trailing space never makes a soft break. For example, "Hello " then
        // "world" gives "Hello world" without delSp and "Helloworld" with it.
        const bool soft = !separator && lineLength > 0 && line[lineLength - 1] == ' ';
        if (soft && delSp)
            --lineLength;

        // A change of quote depth ends a paragraph even after a soft break.
        if (!open || paragraphs.back().quoteDepth != depth || separator)
            paragraphs.push_back({depth, std::string()});
        paragraphs.back().text.append(line, lineLength);
        // A line with no trailing space, an empty one included, closes the paragraph.
        open = soft;
        from = next;
    }
    return paragraphs;
}

std::string FlowedParagraphsText(const std::vector<TFlowedParagraph>& paragraphs)
{
    std::string text;
    for (const TFlowedParagraph& paragraph : paragraphs) {
        if (paragraph.quoteDepth > 0) {
            // For example, depth 2 with the text "hi" gives ">> hi"; an empty quoted paragraph
            // gives just ">>".
            text.append(paragraph.quoteDepth, '>');
            if (!paragraph.text.empty())
                text += ' ';
        }
        text += paragraph.text;
        text += "\r\n";
    }
    return text;
}

std::string FlowedBodyText(char* bytes, size_t length, bool quotedPrintable, bool delSp)
{
    // The caller's bytes hold the decoded text afterwards, and length shrinks to its size.
    if (quotedPrintable)
        length = DecodeQuotedPrintable(bytes, length);
    return FlowedParagraphsText(FlowedParagraphs(bytes, length, delSp));
}
