/*
 * Converts between Windows-1252 bytes and Unicode or UTF-8. Bytes 0x80 to 0x9F map through a
 * 32-entry table and all other bytes map to their own values, so UnicodeToAnsi reverses this with
 * a range check and then a table search. Utf8ToAnsi decodes leniently, while IsUtf8Text validates
 * strictly. TextToUtf8 uses IsUtf8Text to pass UTF-8 through unchanged and convert anything else.
 */
#include "core/strings/Ansi.h"

#include <algorithm>

namespace {

// 0x80 to 0x9F; the rest of the set is Latin-1. Unassigned bytes map to themselves.
constexpr char16_t HighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

unsigned Utf8Length(char32_t c)
{
    // Three bytes suffice because every value reaching this comes from AnsiToUnicode and lies
    // below 0x10000.
    return c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
}

// Writes the UTF-8 bytes of c (a character of the Basic Multilingual Plane).
char* PutUtf8(char* out, char32_t c)
{
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<char>(0xE0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// Decodes one UTF-8 sequence at text[i]; advances i. Bad bytes give U+FFFD.
char32_t NextUtf8(const SubString& text, unsigned& i)
{
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80)
        return lead;
    const unsigned extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    // Only the lead byte has been consumed here, so after a truncated sequence the caller's loop
    // resumes at the next byte.
    if (extra == 0 || i + extra > text.Length())
        return 0xFFFD;
    // Shifting 0x3F by extra keeps the lead's payload bits; e.g. lead 0xC3 keeps 0x03, and next
    // byte 0xA9 then gives (0x03 << 6) | 0x29 = 0xE9.
    char32_t c = lead & (0x3F >> extra);
    for (unsigned k = 0; k < extra; ++k) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80)
            return 0xFFFD;
        c = (c << 6) | (next & 0x3F);
        ++i;
    }
    return c;
}

} // namespace

char32_t AnsiToUnicode(unsigned char c)
{
    return c >= 0x80 && c < 0xA0 ? HighControls[c - 0x80] : c;
}

int UnicodeToAnsi(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c < 0x100))
        return static_cast<int>(c);
    for (int i = 0; i < 32; ++i) {
        if (HighControls[i] == c)
            return 0x80 + i;
    }
    return -1;
}

String AnsiToUtf8(const SubString& text)
{
    size_t size = 0;
    unsigned taken = 0;
    for (; taken < text.Length(); ++taken) {
        const unsigned n = Utf8Length(AnsiToUnicode(static_cast<unsigned char>(text[taken])));
        // Bytes that would push the result past String::MaxLength are dropped, and taken stops the
        // encoding loop at that same byte.
        if (size + n > String::MaxLength)
            break;
        size += n;
    }
    String result(static_cast<unsigned>(size), '\0');
    char* out = result.At(0);
    for (unsigned i = 0; i < taken; ++i)
        out = PutUtf8(out, AnsiToUnicode(static_cast<unsigned char>(text[i])));
    return result;
}

String Utf8ToAnsi(const SubString& text)
{
    // UTF-8 never decodes to more characters than it has bytes, so the input length bounds the
    // output and Truncate trims the rest.
    String result(text.Length(), '\0');
    unsigned n = 0;
    for (unsigned i = 0; i < text.Length();) {
        // A character with no Windows-1252 byte becomes '?'.
        const int c = UnicodeToAnsi(NextUtf8(text, i));
        *result.At(n++) = c < 0 ? '?' : static_cast<char>(c);
    }
    result.Truncate(n);
    return result;
}

bool IsUtf8Text(const SubString& text)
{
    bool beyondAscii = false;
    for (unsigned i = 0; i < text.Length();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        beyondAscii = true;
        // Overlong forms, surrogates and values beyond U+10FFFF are not UTF-8.
        unsigned extra;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF)
            extra = 1;
        else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else
            return false;
        // The extra continuation bytes must follow the lead; e.g. a final lone 0xC3 leaves 1 <= 1
        // and fails.
        if (text.Length() - i <= extra)
            return false;
        const auto second = static_cast<unsigned char>(text[i + 1]);
        if (second < low || second > high)
            return false;
        for (unsigned k = 2; k <= extra; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        }
        i += extra + 1;
    }
    // Pure ASCII gives false, so TextToUtf8 sends it through AnsiToUtf8, which copies it
    // unchanged.
    return beyondAscii;
}

String TextToUtf8(const SubString& text)
{
    return IsUtf8Text(text) ? String(text) : AnsiToUtf8(text);
}
