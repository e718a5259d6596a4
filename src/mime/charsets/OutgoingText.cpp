/*
 * Chooses the charset and bytes for outgoing text. ASCII is kept as it is; other text uses the
 * configured charset when iconv can encode every character, and otherwise keeps the UTF-8 bytes
 * unchanged.
 */
#include "mime/charsets/OutgoingText.h"

#include "mime/charsets/TCharsetDecoder.h"
#include "uupc/settings/Settings.h"

namespace {

constexpr char DefaultOutgoingCharset[] = "ISO-8859-1";

} // namespace

String ConfiguredOutgoingCharset()
{
    const String setting = ReadString("Settings", "CharacterSet", DefaultOutgoingCharset);
    const SubString name = setting.Trim();
    // A setting that is present but blank also falls back to ISO-8859-1.
    return name.IsEmpty() ? String(DefaultOutgoingCharset) : String(name);
}

bool IsAsciiText(const char* bytes, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        // Cast to unsigned char because plain char may be signed; empty input counts as ASCII.
        if (static_cast<unsigned char>(bytes[i]) >= 0x80)
            return false;
    }
    return true;
}

TOutgoingText ToOutgoingText(const char* utf8, size_t count)
{
    TOutgoingText text;
    if (IsAsciiText(utf8, count)) {
        text.charset = "US-ASCII";
        text.bytes.assign(utf8, count);
        return text;
    }
    text.charset = ConfiguredOutgoingCharset();
    // On failure the partly encoded bytes are replaced below by the UTF-8 input.
    if (TCharsetDecoder::EncodeExactly(utf8, count, text.charset, text.bytes))
        return text;
    text.charset = "UTF-8";
    text.bytes.assign(utf8, count);
    return text;
}

TOutgoingText ToOutgoingText(const SubString& utf8)
{
    return ToOutgoingText(utf8.Text(), utf8.Length());
}
