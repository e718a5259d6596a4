/*
 * Carries out TItemPainter's drawing calls on a QPainter for owner-drawn rows, converting between
 * the program's colour and rectangle types and Qt's. Text is laid out in pieces split at tabs,
 * decoded through an optional charset decoder, and cut with an ellipsis when elision is on;
 * TextExtent runs the same layout without drawing, so measured and drawn widths agree. Fonts per
 * charset and loaded bitmaps are cached for the painter's lifetime, and SetCharset comes before
 * the text calls that need its decoder or font.
 */
#include "ui/widgets/TQtItemPainter.h"

#include "mime/charsets/CharsetFonts.h"
#include "mime/charsets/CharsetSettings.h"
#include "mime/charsets/TCharsetDecoder.h"
#include "ui/application/Resources.h"
#include "ui/widgets/QtText.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace {
// The tab stop, in average character widths, when the caller gives no tab width.
constexpr int DefaultTabCharacters = 8;

// The one-pixel frame just inside the rectangle, filled with the brush.
void FillFrame(QPainter& painter, const TRect& rect, const QBrush& brush)
{
    // TRect's right and bottom are exclusive, so the last column is right - 1 and the last row
    // bottom - 1.
    painter.fillRect(QRect(rect.left, rect.top, rect.Width(), 1), brush);
    painter.fillRect(QRect(rect.left, rect.bottom - 1, rect.Width(), 1), brush);
    painter.fillRect(QRect(rect.left, rect.top, 1, rect.Height()), brush);
    painter.fillRect(QRect(rect.right - 1, rect.top, 1, rect.Height()), brush);
}

} // namespace

QColor ToQColor(TColor color)
{
    // Alpha is not carried; the result is always opaque.
    return QColor(color.red, color.green, color.blue);
}

TColor FromQColor(const QColor& color)
{
    return Rgb(static_cast<uint8_t>(color.red()), static_cast<uint8_t>(color.green()),
               static_cast<uint8_t>(color.blue()));
}

QRect ToQRect(const TRect& rect)
{
    return QRect(rect.left, rect.top, rect.Width(), rect.Height());
}

TRect FromQRect(const QRect& rect)
{
    // Example: a QRect at (2,3) of size 10x4 gives left 2, top 3, right 12, bottom 7.
    return TRect{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

TQtItemPainter::TQtItemPainter(QPainter& painter)
    : painter(painter), textColor(FromQColor(painter.pen().color())),
      backColor(FromQColor(painter.background().color())), listFont(painter.font())
{
}

TQtItemPainter::~TQtItemPainter() = default;

void TQtItemPainter::SetCharset(const SubString& fontCharset, const SubString& bytesCharset)
{
    // An empty bytes charset drops the decoder, so text goes through ToQString undecoded.
    if (bytesCharset.IsEmpty())
        decoder.reset();
    else
        decoder = std::make_unique<TCharsetDecoder>(bytesCharset);
    painter.setFont(FontOf(fontCharset));
}

// The face that "CharacterSet Fonts" names for the charset, at the list's size.
QFont TQtItemPainter::FontOf(const SubString& fontCharset)
{
    if (fontCharset.IsEmpty())
        return listFont;
    // The key is upper-cased, so charsets differing only in case share one cache entry.
    const QString key = ToQString(fontCharset).toUpper();
    const auto known = fonts.constFind(key);
    if (known != fonts.constEnd())
        return *known;
    QFont font = listFont;
    const TCharsetFont spec = ParseCharsetFonts(CharsetFontsSetting(fontCharset)).proportional;
    // A missing setting, or one without a face, leaves the list font, and that result is cached
    // too, so the setting is read once per charset.
    if (spec.present && !spec.face.IsEmpty()) {
        font.setFamily(ToQString(spec.face));
        if (spec.weight > 0)
            font.setWeight(static_cast<QFont::Weight>(std::clamp(spec.weight, 100, 900)));
        font.setItalic(spec.italic);
    }
    fonts.insert(key, font);
    return font;
}

QString TQtItemPainter::Decoded(const SubString& text)
{
    if (!decoder)
        return ToQString(text);
    const String utf8 = decoder->ToUtf8(text);
    return QString::fromUtf8(utf8.CStr(), static_cast<qsizetype>(utf8.Length()));
}

int TQtItemPainter::LayOut(int x, int baseline, const SubString& text, int tabWidth, bool draw)
{
    const QFontMetrics metrics = painter.fontMetrics();
    // Example: an average width of 7 and no tab width give 56-pixel stops; max(1, ...) keeps the
    // stop above zero for the division below.
    const int stop =
        tabWidth > 0 ? tabWidth : std::max(1, DefaultTabCharacters * metrics.averageCharWidth());
    int position = x;
    unsigned start = 0;
    // Runs one step past the end so the last piece, after the final tab or the whole text without
    // tabs, is handled too.
    for (unsigned i = 0; i <= text.Length(); ++i) {
        if (i < text.Length() && text[i] != '\t')
            continue;
        QString piece = Decoded(text.Mid(start, i - start));
        const bool cut = position + metrics.horizontalAdvance(piece) > elideRight;
        if (cut)
            piece = metrics.elidedText(piece, Qt::ElideRight, std::max(0, elideRight - position));
        if (draw && !piece.isEmpty())
            painter.drawText(QPoint(position, baseline), piece);
        // Once a piece is cut, nothing after it is laid out and the cut edge is returned.
        if (cut)
            return elideRight;
        position += metrics.horizontalAdvance(piece);
        if (i < text.Length())
            position = x + ((position - x) / stop + 1) * stop;
        start = i + 1;
    }
    return position;
}

int TQtItemPainter::DrawText(int x, int y, const SubString& text, const TRect& rect,
                             unsigned options, int tabWidth)
{
    painter.save();
    if (options & Opaque)
        painter.fillRect(ToQRect(rect), ToQColor(backColor));
    if (options & Clipped)
        painter.setClipRect(ToQRect(rect), Qt::IntersectClip);
    painter.setPen(ToQColor(textColor));
    if (options & Elided)
        elideRight = rect.right;
    // The baseline is y plus the ascent, so y is the text's top.
    const int end = LayOut(x, y + painter.fontMetrics().ascent(), text, tabWidth, true);
    // Reset so TextExtent and later drawing are not cut at this rectangle.
    elideRight = NoElision;
    painter.restore();
    return end;
}

TSize TQtItemPainter::TextExtent(const SubString& text, int tabWidth)
{
    // Laid out from 0 without drawing, so the end position is the width, tabs included.
    return TSize{LayOut(0, 0, text, tabWidth, false), painter.fontMetrics().height()};
}

void TQtItemPainter::FillRect(const TRect& rect, TColor color)
{
    painter.fillRect(ToQRect(rect), ToQColor(color));
}

void TQtItemPainter::FrameRect(const TRect& rect, TColor color)
{
    if (rect.IsEmpty())
        return;
    FillFrame(painter, rect, ToQColor(color));
}

void TQtItemPainter::DrawFocusRect(const TRect& rect)
{
    if (rect.IsEmpty())
        return;
    // Every other pixel, as the system's focus frame is drawn.
    const QBrush dots(ToQColor(textColor), Qt::Dense4Pattern);
    painter.save();
    // Origin 0,0 puts the dot pattern on the same grid whatever brush origin the painter had.
    painter.setBrushOrigin(0, 0);
    FillFrame(painter, rect, dots);
    painter.restore();
}

void TQtItemPainter::DrawLine(TPoint from, TPoint to, TColor color)
{
    painter.save();
    // Antialiasing off with a zero-width cosmetic pen gives a hard one-pixel line.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(ToQColor(color), 0));
    painter.drawLine(from.x, from.y, to.x, to.y);
    painter.restore();
}

QImage TQtItemPainter::Bitmap(const SubString& name)
{
    const QString key = ToQString(name);
    auto known = bitmaps.find(key);
    // Each name is loaded once; whatever LoadBitmap returns, a null image included, is kept.
    if (known == bitmaps.end())
        known = bitmaps.insert(key, LoadBitmap(name));
    return *known;
}

TSize TQtItemPainter::BitmapSize(const SubString& name)
{
    const QImage image = Bitmap(name);
    return TSize{image.width(), image.height()};
}

void TQtItemPainter::DrawBitmap(const SubString& name, int x, int y)
{
    const QImage image = Bitmap(name);
    if (image.isNull())
        return;
    // Only one-bit images are recoloured: entries with a grey below 128 take the text colour and
    // the rest the back colour, so monochrome pictures follow the selection colours.
    if (image.depth() != 1) {
        painter.drawImage(x, y, image);
        return;
    }
    // A copy is recoloured, so the cached image keeps its own colours.
    QImage coloured = image;
    for (int i = 0; i < coloured.colorCount(); ++i) {
        const bool black = qGray(coloured.color(i)) < 128;
        coloured.setColor(i, ToQColor(black ? textColor : backColor).rgb());
    }
    painter.drawImage(x, y, coloured);
}

void TQtItemPainter::DrawBitmapPart(const SubString& name, const TRect& source, int x, int y)
{
    const QImage image = Bitmap(name);
    // source is in the image's coordinates and is drawn with its top-left corner at x, y.
    if (!image.isNull())
        painter.drawImage(QPoint(x, y), image, ToQRect(source));
}

void TQtItemPainter::DrawMaskedBitmap(const SubString& picture, const SubString& mask, int x, int y)
{
    const QImage image = Bitmap(picture);
    if (image.isNull())
        return;
    painter.drawImage(x, y, MaskedImage(image, Bitmap(mask), ToQColor(backColor)));
}
