/*
 * Draws smoothed text without the font engine's anti-aliasing. The text is rendered black on
 * white, unsmoothed, at double size into an image, and each 2x2 block then becomes one pixel. That
 * pixel blends the text and back colours by how many of the block's four pixels are white.
 * SmoothedTextWidth gives the result's width, half the doubled advance rounded up, and
 * DrawSmoothedText returns that width after painting.
 */
#include "ui/widgets/SmoothedText.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace {

// The weights of the back and the text colour for 0 to 4 white pixels of a block.
struct TBlend
{
    int back, text, sum;
};
// Indexed by the count of white pixels: 0 gives pure text colour, 4 pure back colour, and 2 weighs
// back 3 to text 2.
constexpr TBlend Blends[5] = {{0, 1, 1}, {1, 2, 3}, {3, 2, 5}, {5, 1, 6}, {1, 0, 1}};

QRgb Shade(int whites, QColor text, QColor back)
{
    const TBlend& b = Blends[whites];
    const auto mix = [&b](int backPart, int textPart) {
        // Example: back 255, text 0 and one white give (255*1 + 0*2)/3 = 85.
        return (backPart * b.back + textPart * b.text) / b.sum;
    };
    return qRgb(mix(back.red(), text.red()), mix(back.green(), text.green()),
                mix(back.blue(), text.blue()));
}

QFont Unsmoothed(QFont font)
{
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

bool IsWhite(const QImage& image, int x, int y)
{
    // A pixel counts as white when its grey level is at least half of 255.
    return qGray(image.pixel(x, y)) >= 128;
}

} // namespace

int SmoothedTextWidth(const QString& text, const QFont& doubledFont)
{
    return (QFontMetrics(Unsmoothed(doubledFont)).horizontalAdvance(text) + 1) / 2;
}

int DrawSmoothedText(QPainter& painter, int x, int top, int lineHeight, const QString& text,
                     const QFont& doubledFont, QColor textColor, QColor backColor)
{
    const int width = SmoothedTextWidth(text, doubledFont);
    if (width <= 0 || lineHeight <= 0)
        return 0;
    const QFont font = Unsmoothed(doubledFont);
    // Twice the width and the line height, so each target pixel has a full 2x2 block.
    QImage doubled(2 * width, 2 * lineHeight, QImage::Format_RGB32);
    doubled.fill(Qt::white);
    {
        QPainter drawing(&doubled);
        drawing.setFont(font);
        drawing.setPen(Qt::black);
        // A baseline at the ascent puts the top of the text at the top of the image.
        drawing.drawText(0, QFontMetrics(font).ascent(), text);
    }
    QImage shaded(width, lineHeight, QImage::Format_RGB32);
    for (int y = 0; y < lineHeight; ++y) {
        for (int col = 0; col < width; ++col) {
            const int whites =
                IsWhite(doubled, 2 * col, 2 * y) + IsWhite(doubled, 2 * col + 1, 2 * y) +
                IsWhite(doubled, 2 * col, 2 * y + 1) + IsWhite(doubled, 2 * col + 1, 2 * y + 1);
            shaded.setPixel(col, y, Shade(whites, textColor, backColor));
        }
    }
    painter.drawImage(x, top, shaded);
    return width;
}
