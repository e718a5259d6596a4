#pragma once

#include <QRect>

class QWidget;

// What a text view asks of the window that scrolls it (the message viewer).
class TTextScroller
{
public:
    // Scroll actions, as the viewer reports them to the control it gave the focus.
    enum Action
    {
        LineUp,
        LineDown,
        PageUp,
        PageDown,
        Thumb,
        FocusMoved
    };

    virtual void ScrollBy(Action action) = 0;
    // Scrolls so that the span top..bottom of the control is the first
    // visible line (atTop) or the last one.
    virtual void ScrollToShow(const QWidget* control, int top, int bottom, bool atTop) = 0;
    // The visible part of the control, in its own coordinates.
    virtual QRect VisiblePart(const QWidget* control) const = 0;

protected:
    ~TTextScroller() = default;
};

// The window that scrolls the control: its nearest parent that is a
// TTextScroller, or null.
TTextScroller* ScrollerOf(const QWidget& control);
