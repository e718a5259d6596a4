/*
 * Decides how a text goes out by looking at its bytes. ClassifyText first tests for a PGP public
 * key block, then for ASCII or valid UTF-8, which ScanPlain checks for control characters. Any
 * other bytes are read with Scan as DOS or Windows text. The class then settles content type,
 * charset and transfer encoding, and TextAsUtf8 and OutgoingBytes later turn the bytes of that
 * class into UTF-8 and into the chosen charset.
 */
#include "compose/message/BodyClass.h"

#include "core/strings/Ansi.h"
#include "mime/charsets/Charsets.h"
#include "mime/charsets/OutgoingText.h"
#include "mime/charsets/TCharsetDecoder.h"

namespace {

constexpr char PublicKeyBlock[] = "-----BEGIN PGP PUBLIC KEY BLOCK-----";
constexpr unsigned PublicKeyBlockLength = sizeof(PublicKeyBlock) - 1;

bool StartsWithKeyBlock(const char* bytes, size_t count)
{
    // Only a key block at the very start of the text counts.
    return count >= PublicKeyBlockLength &&
           SubString(bytes, PublicKeyBlockLength) == SubString(PublicKeyBlock);
}

bool IsPlain(unsigned char c)
{
    return c == '\t' || c == '\f' || (c >= 32 && c <= 126);
}

// Whether a line of the text is too long to go out unencoded.
bool HasLongLine(const char* bytes, size_t count)
{
    size_t length = 0;
    for (size_t i = 0; i < count; ++i) {
        // CR and LF each reset the count, so with 998 as the limit, a run of 999 characters
        // between line ends returns true.
        length = bytes[i] == '\n' || bytes[i] == '\r' ? 0 : length + 1;
        if (length > MaxUnencodedLine)
            return true;
    }
    return false;
}

// Whether a line of UTF-8 text ends in blanks; a control character makes it
// no text (false).
bool ScanPlain(const char* bytes, size_t count, bool& trailingSpace)
{
    trailingSpace = false;
    for (size_t i = 0; i < count; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c == '\r' || c == '\n') {
            // A blank just before CR or LF marks a trailing blank; a blank at the end of the text,
            // with no line end after it, is not seen.
            if (i > 0 && (bytes[i - 1] == ' ' || bytes[i - 1] == '\t'))
                trailingSpace = true;
        } else if (c < 128 && !IsPlain(c)) {
            return false;
        }
    }
    return true;
}

// The class of bytes that are not UTF-8; trailingSpace tells whether a line
// ends in blanks.
TBodyClass Scan(const char* bytes, size_t count, bool& trailingSpace)
{
    TBodyClass result = TBodyClass::ascii;
    trailingSpace = false;
    for (size_t i = 0; i < count; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c == '\r' || c == '\n') {
            if (i > 0 && (bytes[i - 1] == ' ' || bytes[i - 1] == '\t'))
                trailingSpace = true;
        } else if (IsPlain(c)) {
        } else if (c >= 128 && c <= 173) {
            // Bytes 128 to 173 count as DOS and bytes from 192 up as Windows; a text with both
            // kinds, such as 0x82 followed by 0xE9, becomes nonText at the second byte.
            result = result == TBodyClass::ansiText ? TBodyClass::nonText : TBodyClass::dosText;
        } else if (c >= 192) {
            result = result == TBodyClass::dosText ? TBodyClass::nonText : TBodyClass::ansiText;
        } else {
            // Other controls and bytes 174 to 191 fit neither reading.
            return TBodyClass::nonText;
        }
        if (result == TBodyClass::nonText)
            return result;
    }
    return result;
}

void AppendUtf8(std::string& text, char32_t c)
{
    char bytes[4];
    int n = 0;
    // Encodes code points below 0x10000 in one to three bytes; for example, U+00E9 becomes C3 A9.
    if (c < 0x80) {
        bytes[n++] = char(c);
    } else if (c < 0x800) {
        bytes[n++] = char(0xC0 | (c >> 6));
        bytes[n++] = char(0x80 | (c & 0x3F));
    } else {
        bytes[n++] = char(0xE0 | (c >> 12));
        bytes[n++] = char(0x80 | ((c >> 6) & 0x3F));
        bytes[n++] = char(0x80 | (c & 0x3F));
    }
    text.append(bytes, size_t(n));
}

} // namespace

std::string TextAsUtf8(const char* bytes, size_t count, TBodyClass bodyClass)
{
    std::string windows(bytes, count);
    // DOS bytes go through ConvertDosText before the AnsiToUnicode mapping below, which both
    // classes share.
    if (bodyClass == TBodyClass::dosText)
        ConvertDosText(windows.data(), windows.size(), DosCodePage);
    else if (bodyClass != TBodyClass::ansiText)
        return windows;
    std::string utf8;
    utf8.reserve(count);
    for (const char c : windows)
        AppendUtf8(utf8, AnsiToUnicode(static_cast<unsigned char>(c)));
    return utf8;
}

std::string OutgoingBytes(const char* bytes, size_t count, const TClassification& kind)
{
    // Only 8-bit text classes get a charset, so ASCII, non-text and key blocks pass through
    // unchanged.
    if (kind.charset.IsEmpty())
        return std::string(bytes, count);
    const std::string utf8 = TextAsUtf8(bytes, count, kind.bodyClass);
    std::string out;
    // UTF-8 is written as it is, and so is text that the chosen charset cannot encode exactly.
    if (kind.charset == "UTF-8" ||
        !TCharsetDecoder::EncodeExactly(utf8.data(), utf8.size(), kind.charset, out))
        return utf8;
    return out;
}

TClassification ClassifyText(const char* bytes, size_t count, bool send8Bit)
{
    TClassification result;
    if (StartsWithKeyBlock(bytes, count)) {
        result.bodyClass = TBodyClass::pgpKeys;
        result.contentType = "Application/PGP-Keys";
        result.transferEncoding = "7bit";
        return result;
    }
    bool trailingSpace = false;
    const SubString text(bytes, unsigned(count));
    if (IsAsciiText(bytes, count) || IsUtf8Text(text)) {
        const bool ascii = IsAsciiText(bytes, count);
        result.bodyClass = ascii ? TBodyClass::ascii : TBodyClass::unicodeText;
        // Valid UTF-8 that holds a control character is still no text.
        if (!ScanPlain(bytes, count, trailingSpace))
            result.bodyClass = TBodyClass::nonText;
    } else {
        result.bodyClass = Scan(bytes, count, trailingSpace);
    }
    const bool longLine = HasLongLine(bytes, count);
    switch (result.bodyClass) {
    case TBodyClass::ascii:
        result.contentType = "Text/Plain; Charset=US-ASCII";
        result.quotedPrintable = trailingSpace || longLine;
        result.transferEncoding = result.quotedPrintable ? "Quoted-Printable" : "7bit";
        break;
    case TBodyClass::unicodeText:
    case TBodyClass::dosText:
    case TBodyClass::ansiText: {
        const std::string utf8 = TextAsUtf8(bytes, count, result.bodyClass);
        result.charset = ToOutgoingText(utf8.data(), utf8.size()).charset;
        result.contentType = "Text/Plain; Charset=" + result.charset;
        // 8-bit text is quoted-printable unless send8Bit is set and no line is too long.
        result.quotedPrintable = !send8Bit || longLine;
        result.transferEncoding = result.quotedPrintable ? "Quoted-Printable" : "8bit";
        break;
    }
    // Only nonText reaches this point, since key blocks returned above.
    default:
        result.contentType = "Application/Octet-Stream";
        result.transferEncoding = "Base64";
        break;
    }
    return result;
}
