/*
 * A read-only line edit that paints its own text in a chosen display font, or only an empty frame
 * while no font is set. paintEvent fills the background, draws a one-pixel frame and splits the
 * text at the selection; DrawPiece draws each piece and returns its width, so the next piece
 * starts after it. In enhanced mode pieces go through DrawSmoothedText at half the font's line
 * height, otherwise they are drawn directly in the font.
 */
#include "ui/setup/TODEdit.h"

#include "ui/widgets/SmoothedText.h"

#include <QFontMetrics>
#include <QPainter>

namespace {
// Left margin in pixels before the first piece.
constexpr int Inset = 4;
}

TODEdit::TODEdit(QWidget* parent) : QLineEdit(parent)
{
    setReadOnly(true);
}

void TODEdit::SetDisplayFont(const QFont& font, bool isEnhanced)
{
    displayFont = font;
    enhanced = isEnhanced;
    // Repaints with the new font and mode.
    update();
}

void TODEdit::ClearDisplayFont()
{
    // Without a font only the frame is painted.
    displayFont.reset();
    enhanced = false;
    update();
}

void TODEdit::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawRect(frame);
    if (!displayFont)
        return;
    const QFontMetrics metrics(*displayFont);
    // Enhanced text uses half the line height, rounded up: 15 becomes 8.
    const int height = enhanced ? (metrics.height() + 1) / 2 : metrics.height();
    // Centred vertically but never above the top edge; taller text is clipped inside the frame.
    const int top = std::max(0, (this->height() - height) / 2);
    painter.setClipRect(rect().adjusted(1, 1, -1, -1));
    // The selection splits the text into up to three pieces.
    const QString content = text();
    // Without a selection, start and end are both the text length, so the whole text is the first
    // piece and the other two are empty.
    const int start = hasSelectedText() ? selectionStart() : int(content.size());
    const int end = hasSelectedText() ? selectionEnd() : int(content.size());
    int x = Inset;
    x += DrawPiece(painter, x, top, height, content.left(start), false);
    x += DrawPiece(painter, x, top, height, content.mid(start, end - start), true);
    DrawPiece(painter, x, top, height, content.mid(end), false);
}

int TODEdit::DrawPiece(QPainter& painter, int x, int top, int height, const QString& piece,
                       bool selected)
{
    // An empty piece draws nothing and adds no width.
    if (piece.isEmpty())
        return 0;
    const QColor textColor =
        palette().color(selected ? QPalette::HighlightedText : QPalette::WindowText);
    const QColor backColor = palette().color(selected ? QPalette::Highlight : QPalette::Window);
    // The width DrawSmoothedText returns becomes this piece's advance.
    if (enhanced)
        return DrawSmoothedText(painter, x, top, height, piece, *displayFont, textColor, backColor);
    const QFontMetrics metrics(*displayFont);
    const int width = metrics.horizontalAdvance(piece);
    // The background is filled behind the text, so a selected piece shows the highlight colour.
    painter.fillRect(x, top, width, height, backColor);
    painter.setFont(*displayFont);
    painter.setPen(textColor);
    // drawText takes the baseline, hence the ascent below the top.
    painter.drawText(x, top + metrics.ascent(), piece);
    return width;
}
