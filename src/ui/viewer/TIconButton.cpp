/*
 * Draws a square icon button with a two-pixel bevel that looks sunk while pressed. PageUp and
 * PageDown go to the enclosing text scroller instead of the button.
 */
#include "ui/viewer/TIconButton.h"

#include "ui/viewer/TTextScroller.h"
#include "ui/widgets/ControlId.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPalette>

TIconButton::TIconButton(QWidget* parent, int id, const QPixmap& icon)
    : QAbstractButton(parent), icon(icon)
{
    SetControlId(this, id);
    // StrongFocus makes the button reachable by Tab and by click, and paintEvent shows that focus
    // as a rectangle.
    setFocusPolicy(Qt::StrongFocus);
    resize(Size, Size);
}

void TIconButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool pressed = isDown();
    const QPalette& colours = palette();
    painter.fillRect(rect(), QColor(192, 192, 192));
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, Size - 1, Size - 1);
    // When pressed, the icon shifts one pixel right and down. The light edges turn dark and the
    // dark edges are left out, so the button looks pushed in.
    const int offset = pressed ? 5 : 4;
    painter.drawPixmap(offset, offset, 32, 32, icon);
    const int last = Size - 1;
    for (int k = 1; k <= 2; ++k) {
        painter.setPen(colours.color(pressed ? QPalette::Dark : QPalette::Light));
        painter.drawLine(k, last - k, k, k);
        painter.drawLine(k, k, last - k, k);
        if (!pressed) {
            painter.setPen(colours.color(QPalette::Dark));
            painter.drawLine(k + 1, last - k, last - k, last - k);
            painter.drawLine(last - k, last - k, last - k, k + 1);
        }
    }
    if (hasFocus()) {
        QPen dotted(Qt::black, 1, Qt::DotLine);
        painter.setPen(dotted);
        // Dotted rectangle from (2,2) to (37,37), just inside the bevel.
        painter.drawRect(2, 2, 36 - 1, 36 - 1);
    }
}

void TIconButton::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
        // Only when a scroller is found; otherwise the page keys get the button's default
        // handling.
        if (TTextScroller* scroller = ScrollerOf(*this)) {
            scroller->ScrollBy(key == Qt::Key_PageUp ? TTextScroller::PageUp
                                                     : TTextScroller::PageDown);
            return;
        }
    }
    QAbstractButton::keyPressEvent(event);
}
