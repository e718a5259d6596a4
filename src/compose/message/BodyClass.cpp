#include "compose/message/BodyClass.h"

#include "uupc/settings/Settings.h"

namespace {

constexpr char PublicKeyBlock[] = "-----BEGIN PGP PUBLIC KEY BLOCK-----";
constexpr unsigned PublicKeyBlockLength = sizeof(PublicKeyBlock) - 1;

bool StartsWithKeyBlock(const char* bytes, size_t count)
{
    return count >= PublicKeyBlockLength &&
           SubString(bytes, PublicKeyBlockLength) == SubString(PublicKeyBlock);
}

bool IsPlain(unsigned char c)
{
    return c == '\t' || c == '\f' || (c >= 32 && c <= 126);
}

// The class of the bytes; trailingSpace tells whether a line ends in blanks.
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
            result = result == TBodyClass::ansiText ? TBodyClass::nonText : TBodyClass::dosText;
        } else if (c >= 192) {
            result = result == TBodyClass::dosText ? TBodyClass::nonText : TBodyClass::ansiText;
        } else {
            return TBodyClass::nonText;
        }
        if (result == TBodyClass::nonText)
            return result;
    }
    return result;
}

} // namespace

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
    result.bodyClass = Scan(bytes, count, trailingSpace);
    switch (result.bodyClass) {
    case TBodyClass::ascii:
        result.contentType = "Text/Plain; Charset=US-ASCII";
        result.quotedPrintable = trailingSpace;
        result.transferEncoding = trailingSpace ? "Quoted-Printable" : "7bit";
        break;
    case TBodyClass::dosText:
    case TBodyClass::ansiText:
        result.contentType =
            "Text/Plain; Charset=" + ReadString("Settings", "CharacterSet", "ISO-8859-1");
        result.quotedPrintable = !send8Bit;
        result.transferEncoding = send8Bit ? "8bit" : "Quoted-Printable";
        break;
    default:
        result.contentType = "Application/Octet-Stream";
        result.transferEncoding = "Base64";
        break;
    }
    return result;
}
