#pragma once

#include "core/strings/String.h"

#include <cstddef>
#include <functional>
#include <iosfwd>

// Quoted-printable (RFC 1521) in both directions.

// Whether a byte must be written as "=XX": everything but letters, digits,
// TAB, LF, CR, space, "!" to "<", ">" to "@" and "_".
bool NeedsQuoting(unsigned char c);

// Encodes bytes as quoted-printable in lines of at most the line limit
// (capped at 78; at least 4, which a quoted byte and a soft break need).
// Soft breaks and encoded trailing white space end in LF; the input's own
// line ends are copied as they come. Input may come in pieces; Finish
// writes the unfinished line.
class TQuotedPrintableEncoder
{
public:
    using TWriter = std::function<void(const char* bytes, size_t count)>;

    TQuotedPrintableEncoder(unsigned lineLimit, TWriter writer);

    void Encode(const char* bytes, size_t count);
    void Finish();

private:
    void Put(const char* bytes, unsigned count);
    void EndLine();
    void SoftBreak();

    static constexpr unsigned MaxLineLimit = 78;

    unsigned limit;
    TWriter writer;
    char line[MaxLineLimit + 8];
    unsigned used = 0;
    char previous = 0;        // the last input byte, when it was written as it is
    bool skipLineEnd = false; // an LF next completes a CR LF already written as LF
};

String EncodeQuotedPrintable(const SubString& text, unsigned lineLimit);
void EncodeQuotedPrintable(const char* bytes, size_t count, unsigned lineLimit, std::ostream& out);

// Decodes quoted-printable text in place and returns its new length: white
// space before a line end goes, "=" before a line end (soft break) joins the
// lines, "=XX" (either case) gives the byte, any other "=" stays.
size_t DecodeQuotedPrintable(char* text, size_t length);
String DecodeQuotedPrintable(const SubString& text);
