/*
 * Adapts Qt's delegate calls to the owner-drawn control: paint turns the style option's flags into
 * a TItemDrawState and hands it to PaintItem, and sizeHint asks the control, through its dialog,
 * for the row height.
 */
#include "ui/widgets/TOwnerDrawDelegate.h"

#include "ui/widgets/TOwnerDrawControl.h"
#include "ui/widgets/TQtItemPainter.h"

#include <QPainter>

TOwnerDrawDelegate::TOwnerDrawDelegate(TOwnerDrawControl& control, QObject* parent)
    : QAbstractItemDelegate(parent), control(control)
{
}

void TOwnerDrawDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const
{
    TItemDrawState state;
    state.rect = FromQRect(option.rect);
    state.selected = option.state.testFlag(QStyle::State_Selected);
    state.focused = option.state.testFlag(QStyle::State_HasFocus);
    state.disabled = !option.state.testFlag(QStyle::State_Enabled);
    control.PaintItem(*painter, state, option.palette, index.row());
}

QSize TOwnerDrawDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    // Width 0: only the height is measured.
    return QSize(0, control.RequestMeasure(index.row()));
}
