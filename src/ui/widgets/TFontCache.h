#pragma once

#include "core/strings/String.h"

#include <QFont>
#include <list>

class QWidget;

// The fonts text of each character set is drawn in, chosen once per
// charset, height, pitch and doubling and kept until cleared (when the
// options change, and at exit). Fonts come from the "CharacterSet Fonts"
// settings, else the system font; Qt fonts have no character set of their
// own, so a charset "has a font" when its bytes can be decoded for drawing.
// One instance serves the whole program.
class TFontCache
{
public:
    enum Pitch
    {
        Proportional = 0,
        Fixed = 1,
        Either = 2
    };

    // The font for text in the charset (the "CharacterSet" setting when
    // empty) at the pixel height (0: the system font's). doubled asks for a
    // font twice as high where the setting allows it, and tells whether the
    // font is. A charset without a usable font is reported once and gets the
    // system font.
    QFont GetFont(const SubString& charset, int height, bool fixedPitch, bool& doubled);
    void Clear();

private:
    struct TFontDesc
    {
        String charset; // upper case
        int height;
        bool mayBeDoubled;
        bool isDoubled;
        Pitch pitch;
        QFont font;
    };

    const TFontDesc* Find(const String& charset, int height, bool fixedPitch, bool doubled) const;
    // Entries from the charset's "CharacterSet Fonts" value; null without one.
    const TFontDesc* AddConfigured(const String& charset, int height, bool fixedPitch,
                                   bool doubled);
    const TFontDesc& AddDefault(const String& charset, int height, bool fixedPitch);

    std::list<TFontDesc> entries; // newest first
};

// The program's one font cache; emptied when the options change.
TFontCache& TheFontCache();

// A font from the cache as it is drawn: an "Enhanced" (doubled) one at its
// display size and smoothed, any other without smoothing.
QFont DisplayFont(const QFont& cached, bool doubled);

// Gives the widget the proportional font for the charset at its present
// height (for fields that show decoded header text).
void SetWindowCharset(QWidget& window, TFontCache& cache, const SubString& charset);
