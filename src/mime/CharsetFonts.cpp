/*
 * Parses a "CharacterSet Fonts" value into a proportional and a fixed font. The value is split at
 * the first ";", and each half gives a weight digit, a flags digit and a trimmed face.
 */
#include "mime/CharsetFonts.h"

namespace {

int DigitAt(const SubString& text, unsigned i)
{
    return i < text.Length() && text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : 0;
}

TFontSpec ParseSpec(const SubString& text)
{
    TFontSpec spec;
    const SubString trimmed = text.Trim();
    if (trimmed.IsEmpty())
        return spec;
    // Non-digits read as 0, so "71Arial" gives weight 700, italic and the face "Arial".
    const int flags = DigitAt(trimmed, 1);
    spec.present = true;
    spec.weight = DigitAt(trimmed, 0) * 100;
    spec.italic = (flags & 1) != 0;
    spec.mayBeDoubled = (flags & 2) != 0;
    spec.face = trimmed.Mid(2).Trim();
    return spec;
}

} // namespace

TCharsetFonts ParseCharsetFonts(const SubString& value)
{
    const int separator = value.Find(';');
    if (separator < 0)
        return {ParseSpec(value), TFontSpec()};
    const auto at = static_cast<unsigned>(separator);
    return {ParseSpec(value.Left(at)), ParseSpec(value.Mid(at + 1))};
}
