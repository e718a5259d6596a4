/*
 * Walks up the parent chain, starting at the control's parent, and returns the first ancestor that
 * implements TTextScroller.
 */
#include "ui/viewer/TTextScroller.h"

#include <QWidget>

TTextScroller* ScrollerOf(const QWidget& control)
{
    for (QWidget* up = control.parentWidget(); up; up = up->parentWidget()) {
        if (auto* scroller = dynamic_cast<TTextScroller*>(up))
            return scroller;
    }
    return nullptr;
}
