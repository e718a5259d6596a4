#include "ui/layout/ControlGadget.h"

#include "ui/layout/TGadgetOwner.h"

#include <QCoreApplication>
#include <QResizeEvent>
#include <QWidget>

ControlGadget::ControlGadget(TGadgetOwner& owner, QWidget* window, int margin)
    : Gadget(owner), window(window), margin(margin)
{
}

bool ControlGadget::Negotiate()
{
    const QRect before = Rect();
    const QPoint scroll = owner.ScrollOffset();
    const QRect placed =
        window->geometry().translated(scroll).adjusted(-margin, -margin, margin, margin);
    SetRect(placed);
    if (ApplyConstraints()) {
        const int width = window->width() + 2 * margin;
        const int height = window->height() + 2 * margin;
        if (KindOf(Bottom) == Free)
            bottom = top + height;
        else if (KindOf(Top) == Free)
            top = bottom - height;
        if (KindOf(Right) == Free)
            right = left + width;
        else if (KindOf(Left) == Free)
            left = right - width;
        const QSize old = window->size();
        window->setGeometry(Rect().adjusted(margin, margin, -margin, -margin).translated(-scroll));
        // A hidden window hears of its new size only when shown; a control
        // that fits its height to its width must know it now.
        if (!window->isVisible() && window->size() != old) {
            window->setAttribute(Qt::WA_PendingResizeEvent, false);
            QResizeEvent resized(window->size(), old);
            QCoreApplication::sendEvent(window, &resized);
        }
    }
    return Rect() != before;
}
