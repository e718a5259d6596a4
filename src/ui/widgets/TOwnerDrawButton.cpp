/*
 * Paints by handing the whole button rectangle and its state to RequestDraw for item 0, so the
 * owner draws the face; DrawItem itself draws nothing.
 */
#include "ui/widgets/TOwnerDrawButton.h"

#include "ui/widgets/TQtItemPainter.h"

#include <QPainter>

TOwnerDrawButton::TOwnerDrawButton(QWidget* parent)
    : QPushButton(parent), TOwnerDrawControl(static_cast<QWidget&>(*this))
{
}

void TOwnerDrawButton::DrawItem(TItemPainter&, const TItemDrawState&, int) {}

void TOwnerDrawButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    TQtItemPainter itemPainter(painter);
    TItemDrawState state;
    state.rect = FromQRect(rect());
    // A pressed button is drawn as selected.
    state.selected = isDown();
    state.focused = hasFocus();
    state.disabled = !isEnabled();
    RequestDraw(itemPainter, state, 0);
}
