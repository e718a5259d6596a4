/*
 * Routes each owner-draw request (draw, measure, compare, delete) to the nearest TGrayDialog among
 * the widget's ancestors, or to the control's own virtual operation when no dialog holds it.
 * PaintItem is the common row painter: it picks colours from the palette, fills the row, lets
 * RequestDraw draw the content, and adds the focus frame. The dialog is looked up afresh for each
 * request, so a control given another parent follows its new dialog.
 */
#include "ui/widgets/TOwnerDrawControl.h"

#include "core/drawing/TOwnerDrawListBoxItem.h"
#include "ui/widgets/TGrayDialog.h"
#include "ui/widgets/TQtItemPainter.h"

#include <QPainter>
#include <QPalette>

namespace {
// Row height in pixels for controls that don't override MeasureItem.
constexpr int DefaultRowHeight = 16;
}

int TOwnerDrawControl::MeasureItem(int)
{
    return DefaultRowHeight;
}

int TOwnerDrawControl::CompareItem(const TOwnerDrawListBoxItem& first,
                                   const TOwnerDrawListBoxItem& second)
{
    return first.Compare(second);
}

// The base control deletes nothing; TOwnerDrawRows overrides this for controls that own their
// objects.
void TOwnerDrawControl::DeleteItem(TOwnerDrawListBoxItem*) {}

TGrayDialog* TOwnerDrawControl::Dialog() const
{
    // Walks the whole chain of parents, so a control inside nested container widgets still finds
    // its dialog; the nearest dialog wins.
    for (QWidget* parent = widget.parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto* dialog = qobject_cast<TGrayDialog*>(parent))
            return dialog;
    }
    return nullptr;
}

void TOwnerDrawControl::RequestDraw(TItemPainter& painter, const TItemDrawState& state, int index)
{
    if (TGrayDialog* dialog = Dialog())
        dialog->EvDrawItem(*this, painter, state, index);
    else
        DrawItem(painter, state, index);
}

int TOwnerDrawControl::RequestMeasure(int index)
{
    TGrayDialog* dialog = Dialog();
    return dialog ? dialog->EvMeasureItem(*this, index) : MeasureItem(index);
}

int TOwnerDrawControl::RequestCompare(const TOwnerDrawListBoxItem& first,
                                      const TOwnerDrawListBoxItem& second)
{
    TGrayDialog* dialog = Dialog();
    return dialog ? dialog->EvCompareItem(*this, first, second) : CompareItem(first, second);
}

void TOwnerDrawControl::RequestDelete(TOwnerDrawListBoxItem* item)
{
    if (TGrayDialog* dialog = Dialog())
        dialog->EvDeleteItem(*this, item);
    else
        DeleteItem(item);
}

void TOwnerDrawControl::PaintItem(QPainter& painter, const TItemDrawState& state,
                                  const QPalette& palette, int index)
{
    // Disabled rows take the Disabled colour group; every other row takes the Active one.
    const QPalette::ColorGroup group = state.disabled ? QPalette::Disabled : QPalette::Active;
    const TColor text = FromQColor(
        palette.color(group, state.selected ? QPalette::HighlightedText : QPalette::Text));
    const TColor back =
        FromQColor(palette.color(group, state.selected ? QPalette::Highlight : QPalette::Base));
    // save and restore keep font, pen and clip changes made while drawing this row from reaching
    // the next row the view paints.
    painter.save();
    TQtItemPainter itemPainter(painter);
    itemPainter.FillRect(state.rect, back);
    itemPainter.SetTextColor(text);
    itemPainter.SetBackColor(back);
    // Index -1 paints only the background and the focus frame, as for the focus row of an empty
    // list.
    if (index >= 0)
        RequestDraw(itemPainter, state, index);
    if (state.focused) {
        // The text colour is set again because the row's own drawing may have changed it, and
        // DrawFocusRect dots in the current text colour.
        itemPainter.SetTextColor(text);
        itemPainter.DrawFocusRect(state.rect);
    }
    painter.restore();
}
