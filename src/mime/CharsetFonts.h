#pragma once

#include "core/String.h"

// One font of a "CharacterSet Fonts" value: a weight digit w (weight
// w x 100), a flags digit (bit 0 italic, bit 1 may be doubled) and the face.
struct TFontSpec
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
    TFontSpec proportional;
    TFontSpec fixed;
};

// Splits a "CharacterSet Fonts" value ("SPEC" or "SPEC;SPEC") into its
// fonts; an empty specification is absent.
TCharsetFonts ParseCharsetFonts(const SubString& value);
