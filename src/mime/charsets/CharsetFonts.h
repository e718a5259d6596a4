#pragma once

#include "core/strings/String.h"

// One font of a "CharacterSet Fonts" value: a weight digit w (weight
// w x 100), a flags digit (bit 0 italic, bit 1 may be doubled) and the face.
struct TCharsetFont
{
    bool present = false;
    int weight = 0;
    bool italic = false;
    bool mayBeDoubled = false;
    String face;
};

// The fonts of a charset: the first for proportional, the second for fixed
// pitch; either may be absent.
struct TCharsetFonts
{
    TCharsetFont proportional;
    TCharsetFont fixed;
};

// Splits a "CharacterSet Fonts" value ("FONT" or "FONT;FONT") into its
// fonts; an empty one is absent.
TCharsetFonts ParseCharsetFonts(const SubString& value);

// The text of one font: the weight digit, the flags digit and the face;
// empty for an absent font.
String FormatCharsetFont(const TCharsetFont& font);
// The "CharacterSet Fonts" value of two fonts: the proportional one (possibly
// empty), then ";" and the fixed one when there is one; empty when both are
// absent.
String FormatCharsetFonts(const TCharsetFonts& fonts);
