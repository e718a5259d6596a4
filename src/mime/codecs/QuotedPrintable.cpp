/*
 * Quoted-printable encoding and decoding, plus the byte test that encoded words also use. The
 * encoder builds one output line in its buffer, counting its characters in used, and hands each
 * finished line to the writer. Encode may be called several times on one stream. Finish then
 * flushes the last partial line and clears the carried blank and CR state, so the encoder can
 * start a new stream. Decoding works in place.
 */
#include "mime/codecs/QuotedPrintable.h"

#include "core/strings/HexDigits.h"

#include <algorithm>
#include <ostream>
#include <vector>

namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";
// A quoted byte and its soft break must fit on a line.
constexpr unsigned MinLineLimit = 4;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

} // namespace

bool NeedsQuoting(unsigned char c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
        return false;
    if (c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == '_')
        return false;
    // Printable ASCII from 33 to 126 is allowed except "=" (61) and the bytes above 64 that are
    // not letters, so "[", "_"-free punctuation like "~" and all bytes of 127 and up are quoted.
    return !((c >= 33 && c <= 60) || (c >= 62 && c <= 64));
}

// A limit below 4, including 0, is raised to 4.
TQuotedPrintableEncoder::TQuotedPrintableEncoder(unsigned lineLimit, TWriter writer)
    : limit(std::clamp(lineLimit, MinLineLimit, MaxLineLimit)), writer(std::move(writer))
{
}

void TQuotedPrintableEncoder::Encode(const char* bytes, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const char c = bytes[i];
        // Quoting a trailing blank before a CR already ended the line with "\n", so an LF right
        // after that CR is dropped: "a \r\n" comes out as "a=20\n".
        if (skipLineEnd) {
            skipLineEnd = false;
            if (c == '\n')
                continue;
        }
        if (IsLineEnd(c) && IsBlank(previous)) {
            // Trailing white space would be lost in transport: quote it.
            --used;
            Put(previous == ' ' ? "=20\n" : "=09\n", 4);
            EndLine();
            skipLineEnd = c == '\r';
            previous = 0;
        } else if (NeedsQuoting(static_cast<unsigned char>(c))) {
            // The three characters go on only while used + 3 stays within limit; with limit 76,
            // used 74 breaks first.
            if (used + 2 >= limit)
                SoftBreak();
            const auto u = static_cast<unsigned char>(c);
            const char quoted[3] = {'=', HexDigits[u >> 4], HexDigits[u & 0x0F]};
            Put(quoted, 3);
            previous = 0;
        } else {
            if (used >= limit)
                SoftBreak();
            Put(&c, 1);
            previous = c;
            // An input LF needs no quoting and ends the line, so the count starts again.
            if (c == '\n')
                EndLine();
        }
    }
}

void TQuotedPrintableEncoder::Finish()
{
    EndLine();
    previous = 0;
    skipLineEnd = false;
}

void TQuotedPrintableEncoder::Put(const char* bytes, unsigned count)
{
    std::copy(bytes, bytes + count, line + used);
    used += count;
}

void TQuotedPrintableEncoder::EndLine()
{
    if (used > 0)
        writer(line, used);
    used = 0;
}

void TQuotedPrintableEncoder::SoftBreak()
{
    Put("=\n", 2);
    EndLine();
}

String EncodeQuotedPrintable(const SubString& text, unsigned lineLimit)
{
    std::vector<char> output;
    TQuotedPrintableEncoder encoder(lineLimit, [&output](const char* bytes, size_t count) {
        output.insert(output.end(), bytes, bytes + count);
    });
    encoder.Encode(text.Text(), text.Length());
    encoder.Finish();
    // The length is capped at the largest unsigned value.
    return String(static_cast<unsigned>(std::min<size_t>(output.size(), ~0u)), output.data());
}

void EncodeQuotedPrintable(const char* bytes, size_t count, unsigned lineLimit, std::ostream& out)
{
    TQuotedPrintableEncoder encoder(lineLimit, [&out](const char* line, size_t n) {
        out.write(line, static_cast<std::streamsize>(n));
    });
    encoder.Encode(bytes, count);
    encoder.Finish();
}

size_t DecodeQuotedPrintable(char* text, size_t length)
{
    // Output never runs ahead of input (out <= i), which lets decoding overwrite the text it
    // reads.
    size_t out = 0;
    size_t i = 0;
    while (i < length) {
        const char c = text[i];
        if (IsBlank(c)) {
            size_t end = i;
            while (end < length && IsBlank(text[end]))
                ++end;
            // Blanks directly before a line end are dropped.
            if (end == length || !IsLineEnd(text[end])) {
                while (i < end)
                    text[out++] = text[i++];
            }
            i = end;
            continue;
        }
        if (c == '=') {
            size_t end = i + 1;
            while (end < length && IsBlank(text[end]))
                ++end;
            // "=" followed only by blanks and a line end is a soft break, and all of it is
            // removed, a CR LF pair included.
            if (end < length && IsLineEnd(text[end])) {
                const bool pair = text[end] == '\r' && end + 1 < length && text[end + 1] == '\n';
                i = end + (pair ? 2 : 1);
                continue;
            }
            const int high = i + 1 < length ? HexDigitValue(text[i + 1]) : -1;
            const int low = i + 2 < length ? HexDigitValue(text[i + 2]) : -1;
            // An "=" without two hex digits stays literal: in "=4" the "=" is copied.
            if (high >= 0 && low >= 0) {
                text[out++] = static_cast<char>(high * 16 + low);
                i += 3;
                continue;
            }
        }
        text[out++] = text[i++];
    }
    return out;
}

String DecodeQuotedPrintable(const SubString& text)
{
    String result(text);
    result.Truncate(static_cast<unsigned>(DecodeQuotedPrintable(result.At(0), result.Length())));
    return result;
}
