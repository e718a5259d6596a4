/*
 * Draws one header line whose encoded words are decoded into pieces, each with the font of its
 * character set. Measure rebuilds the pieces and the text's width and height, and is called by
 * both the constructor and MarkDirty. Negotiate applies the constraints and then sizes the free
 * edges to the text. Paint draws the pieces left to right from the left edge.
 */
#include "ui/layout/TextGadget.h"

#include "mime/codecs/EncodedWords.h"
#include "ui/layout/TGadgetOwner.h"
#include "ui/widgets/QtText.h"
#include "ui/widgets/TFontCache.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

namespace {

// Collects the decoded pieces of a header value with the font each is drawn in.
template <class TPiece> class TPieceCollector : public THeaderDisplayItem
{
public:
    TPieceCollector(std::vector<TPiece>& pieces, const QFont& base) : pieces(pieces), base(base) {}

    void AddPiece(const SubString& text, const SubString& charset) override
    {
        // An empty charset keeps the base font. Otherwise the cache's font for the charset, at the
        // base's pixel size, is used through DisplayFont.
        QFont font = base;
        if (!charset.IsEmpty()) {
            bool doubled = true;
            const QFont cached =
                TheFontCache().GetFont(charset, QFontInfo(base).pixelSize(), false, doubled);
            font = DisplayFont(cached, doubled);
        }
        pieces.push_back({ToQString(text, charset), font});
    }

private:
    std::vector<TPiece>& pieces;
    const QFont& base;
};

} // namespace

TextGadget::TextGadget(TGadgetOwner& owner, const SubString& text, std::optional<QFont> font)
    : Gadget(owner), text(text), font(std::move(font))
{
    Measure();
}

void TextGadget::Measure()
{
    const QFont base = font ? *font : owner.Window()->font();
    pieces.clear();
    TPieceCollector<TPiece> collector(pieces, base);
    DecodeHeaderForDisplay(collector, text);
    textWidth = 0;
    // Starting at the base font's height keeps an empty text one line tall.
    textHeight = QFontMetrics(base).height();
    for (const TPiece& piece : pieces) {
        const QFontMetrics metrics(piece.font);
        textWidth += metrics.horizontalAdvance(piece.text);
        textHeight = std::max(textHeight, metrics.height());
    }
}

void TextGadget::MarkDirty()
{
    Measure();
    Gadget::MarkDirty();
}

bool TextGadget::Negotiate()
{
    const QRect before = Rect();
    ApplyConstraints();
    // A free bottom is set down from the top, or else a free top is set up from the bottom; when
    // both are constrained the constraints win. Top 10 and a text 16 high give bottom 26.
    if (bottom - top != textHeight) {
        if (KindOf(Bottom) == Free)
            bottom = top + textHeight;
        else if (KindOf(Top) == Free)
            top = bottom - textHeight;
    }
    if (KindOf(Right) == Free && right - left != textWidth)
        right = left + textWidth;
    return Rect() != before;
}

void TextGadget::Paint(QPainter& painter, const QRect&)
{
    const QRect area(left, top, right - left, bottom - top);
    painter.save();
    painter.setClipRect(area);
    painter.fillRect(area, QColor(192, 192, 192));
    painter.setPen(Qt::black);
    int x = left;
    for (const TPiece& piece : pieces) {
        const QFontMetrics metrics(piece.font);
        painter.setFont(piece.font);
        // Each piece's baseline lies its own ascent below the top.
        painter.drawText(x, top + metrics.ascent(), piece.text);
        x += metrics.horizontalAdvance(piece.text);
    }
    painter.restore();
}
