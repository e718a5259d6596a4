#include "mime/codecs/EncodedWords.h"

#include "mime/charsets/CharsetSettings.h"
#include "mime/codecs/Base64.h"
#include "mime/codecs/QuotedPrintable.h"

#include <vector>

namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";

// Whether a byte is written as "=XX" inside a "Q" encoded word: besides what
// quoted-printable quotes, "_", "?" and the white space that would end the word.
bool NeedsWordQuoting(unsigned char c)
{
    return NeedsQuoting(c) || c == '_' || c == '?' || c == '\t' || c == '\r' || c == '\n';
}

// The "Q" form of an encoded word (RFC 1522): space as "_", no line breaks.
String EncodeQWord(const SubString& text)
{
    std::vector<char> out;
    out.reserve(text.Length());
    for (unsigned i = 0; i < text.Length(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == ' ') {
            out.push_back('_');
        } else if (NeedsWordQuoting(c)) {
            out.push_back('=');
            out.push_back(HexDigits[c >> 4]);
            out.push_back(HexDigits[c & 0x0F]);
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return String(static_cast<unsigned>(out.size() > ~0u ? ~0u : out.size()), out.data());
}

} // namespace

String EncodeHeaderText(const SubString& value, const SubString& charset)
{
    unsigned count = 0;
    unsigned first = 0;
    unsigned last = 0;
    for (unsigned i = 0; i < value.Length(); ++i) {
        if (!NeedsQuoting(static_cast<unsigned char>(value[i])))
            continue;
        if (count++ == 0)
            first = i;
        last = i;
    }
    if (count == 0)
        return String(value);
    const String name = charset.IsEmpty() ? DefaultCharset() : String(charset);
    if (name.IsEmpty())
        return String(value);

    // Whole words; a short rest before or after goes into the word as well.
    unsigned start = first;
    while (start > 0 && value[start - 1] != ' ')
        --start;
    unsigned end = last;
    while (end + 1 < value.Length() && value[end + 1] != ' ')
        ++end;
    if (start <= 3)
        start = 0;
    if (end + 4 >= value.Length())
        end = value.Length() - 1;

    const SubString span = value.Mid(start, end - start + 1);
    const bool base64 = span.Length() < 6 * count;
    String word = "=?" + name;
    word += base64 ? "?B?" : "?Q?";
    word += base64 ? EncodeBase64(span) : EncodeQWord(span);
    word += "?=";
    return value.Left(start) + word + value.Mid(end + 1);
}
