#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

// The window gadgets live in: they paint into it and move its child windows.
// Gadget rectangles are in the owner's content coordinates; the owner may be
// scrolled, so what is shown at content point p lies at p - ScrollOffset()
// in the window.
class TGadgetOwner
{
public:
    virtual QWidget* Window() = 0;
    // How far the content is scrolled, in pixels.
    virtual QPoint ScrollOffset() const = 0;
    // Asks for a repaint of a content rectangle, its background erased.
    virtual void Invalidate(const QRect& area) = 0;

protected:
    ~TGadgetOwner() = default;
};
