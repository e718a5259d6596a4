/*
 * Measures a font's dialog base units and converts between dialog units and pixels with them.
 */
#include "ui/widgets/DialogUnits.h"

#include "core/drawing/MulDiv.h"

#include <QFont>
#include <QFontMetrics>

namespace {
constexpr int LettersInAlphabet = 52;
}

TDialogBaseUnits DialogBaseUnits(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    TDialogBaseUnits base;
    // Rounded average: a 364-pixel alphabet gives (364+26)/52 = 7; the floor of 1 keeps the
    // divisor of the reverse conversions from being zero.
    base.x = std::max(1, (width + LettersInAlphabet / 2) / LettersInAlphabet);
    base.y = std::max(1, metrics.height());
    return base;
}

int DialogUnitsToPixelsX(int units, const TDialogBaseUnits& base)
{
    // Example: 40 units at base 7 give 40*7/4 = 70 pixels.
    return MulDiv(units, base.x, 4);
}

int DialogUnitsToPixelsY(int units, const TDialogBaseUnits& base)
{
    // Example: 16 units at a 16-pixel cell give 16*16/8 = 32 pixels.
    return MulDiv(units, base.y, 8);
}

int PixelsToDialogUnitsX(int pixels, const TDialogBaseUnits& base)
{
    return MulDiv(pixels, 4, base.x);
}

int PixelsToDialogUnitsY(int pixels, const TDialogBaseUnits& base)
{
    return MulDiv(pixels, 8, base.y);
}

QRect MapDialogRect(int x, int y, int cx, int cy, const TDialogBaseUnits& base)
{
    return QRect(DialogUnitsToPixelsX(x, base), DialogUnitsToPixelsY(y, base),
                 DialogUnitsToPixelsX(cx, base), DialogUnitsToPixelsY(cy, base));
}
