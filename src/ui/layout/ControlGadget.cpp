/*
 * Lays out one child control as a gadget of its owner. The starting rectangle is the control's
 * natural geometry, shifted by the owner's scroll offset and widened by the margin on every side.
 * When ApplyConstraints returns true, the control is placed inside the resulting rectangle. A
 * TTallWindow shows only a slice of its full height, and KeepStretchVisible moves that slice to
 * stay in view. Negotiate reports whether the gadget rectangle changed.
 */
#include "ui/layout/ControlGadget.h"

#include "ui/layout/TGadgetOwner.h"
#include "ui/layout/TTallWindow.h"

#include <QCoreApplication>
#include <QResizeEvent>
#include <QWidget>
#include <algorithm>

ControlGadget::ControlGadget(TGadgetOwner& owner, QWidget* window, int margin)
    : Gadget(owner), window(window), tall(dynamic_cast<TTallWindow*>(window)), margin(margin)
{
}

bool ControlGadget::Negotiate()
{
    const QRect before = Rect();
    const QPoint scroll = owner.ScrollOffset();
    const QRect natural = FullGeometry(*window);
    SetRect(natural.translated(scroll).adjusted(-margin, -margin, margin, margin));
    if (ApplyConstraints()) {
        // An edge left Free takes the natural size measured from the opposite edge. With natural
        // width 100 and margin 4, a free right edge ends at left + 108.
        const int width = natural.width() + 2 * margin;
        const int height = natural.height() + 2 * margin;
        if (KindOf(Bottom) == Free)
            bottom = top + height;
        else if (KindOf(Top) == Free)
            top = bottom - height;
        if (KindOf(Right) == Free)
            right = left + width;
        else if (KindOf(Left) == Free)
            left = right - width;
        const QSize old = window->size();
        // Removing the margin and the scroll offset turns the gadget rectangle back into the
        // control's place in its parent.
        QRect place = Rect().adjusted(margin, margin, -margin, -margin).translated(-scroll);
        if (tall) {
            // Only the slice starting ShownTop pixels into the content is shown, so the control
            // moves down by that much to sit where that slice falls. The height is capped at
            // QWIDGETSIZE_MAX, the largest size Qt accepts.
            place.translate(0, tall->ShownTop());
            place.setHeight(std::min(place.height(), QWIDGETSIZE_MAX));
        }
        window->setGeometry(place);
        KeepStretchVisible();
        // A hidden window hears of its new size only when shown; a control
        // that fits its height to its width must know it now.
        if (!window->isVisible() && window->size() != old) {
            // Clearing the pending flag keeps Qt from sending a second resize when the window is
            // later shown.
            window->setAttribute(Qt::WA_PendingResizeEvent, false);
            QResizeEvent resized(window->size(), old);
            QCoreApplication::sendEvent(window, &resized);
        }
    }
    // The result compares gadget rectangles, not the control's own geometry.
    return Rect() != before;
}

void ControlGadget::KeepStretchVisible()
{
    if (!tall)
        return;
    const int full = tall->FullHeight();
    const int shown = window->height();
    const int stretch = tall->ShownTop();
    const int contentTop = window->y() - stretch;
    const QRect visible = owner.Window()->rect();
    // from and to are the owner's visible rows in content coordinates, clipped to the content.
    const int from = std::max(visible.top() - contentTop, 0);
    const int to = std::min(visible.bottom() + 1 - contentTop, full);
    // Nothing moves if the content fits, is out of view, or the shown slice already covers the
    // visible rows. With full 1000, shown 200 and visible rows 300 to 400, the new top is 300 -
    // (200 - 100) / 2 = 250, leaving 50 rows to spare on each side.
    if (full <= shown || from >= to || (from >= stretch && to <= stretch + shown))
        return;
    // Centred on the visible part, so small scrolls either way stay inside.
    tall->SetShownTop(std::clamp(from - (shown - (to - from)) / 2, 0, full - shown));
}
