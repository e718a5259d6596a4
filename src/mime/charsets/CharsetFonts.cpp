/*
 * Converts "CharacterSet Fonts" values between text and font records. Parsing splits at the first
 * ";" and reads a weight digit, a flags digit and a face from each half; formatting writes the
 * same three back in that order.
 */
#include "mime/charsets/CharsetFonts.h"

#include <algorithm>

namespace {

int DigitAt(const SubString& text, unsigned i)
{
    return i < text.Length() && text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : 0;
}

TCharsetFont ParseFont(const SubString& text)
{
    TCharsetFont font;
    const SubString trimmed = text.Trim();
    if (trimmed.IsEmpty())
        return font;
    const int flags = DigitAt(trimmed, 1);
    font.present = true;
    font.weight = DigitAt(trimmed, 0) * 100;
    font.italic = (flags & 1) != 0;
    font.mayBeDoubled = (flags & 2) != 0;
    font.face = trimmed.Mid(2).Trim();
    return font;
}

} // namespace

TCharsetFonts ParseCharsetFonts(const SubString& value)
{
    const int separator = value.Find(';');
    if (separator < 0)
        return {ParseFont(value), TCharsetFont()};
    const auto at = static_cast<unsigned>(separator);
    return {ParseFont(value.Left(at)), ParseFont(value.Mid(at + 1))};
}

String FormatCharsetFont(const TCharsetFont& font)
{
    if (!font.present)
        return String();
    // Weight is kept in hundreds and clamped to one digit, so 750 writes "7" (which parses back as
    // 700) and 1200 writes "9".
    const int weightDigit = std::clamp(font.weight / 100, 0, 9);
    const int flags = (font.italic ? 1 : 0) + (font.mayBeDoubled ? 2 : 0);
    return String::Format("%d%d", weightDigit, flags) + font.face;
}

String FormatCharsetFonts(const TCharsetFonts& fonts)
{
    // Without a fixed font no ";" is written; an absent proportional font with a fixed one gives a
    // value that starts with ";".
    if (!fonts.fixed.present)
        return FormatCharsetFont(fonts.proportional);
    return FormatCharsetFont(fonts.proportional) + ";" + FormatCharsetFont(fonts.fixed);
}
