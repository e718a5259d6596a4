#pragma once

#include <QRect>

class QWidget;

// A child window whose content may be taller than Qt lets a widget be. The
// widget then covers only a stretch of the content, ShownTop() pixels down
// from its top, and its gadget keeps that stretch over the visible part of
// the owner's window; the gadget places the whole content.
class TTallWindow
{
public:
    // The height of the whole content.
    virtual int FullHeight() const = 0;
    // How far down the content the widget's top edge lies.
    virtual int ShownTop() const = 0;
    // Shows the stretch from top down; the widget moves by as much, so the
    // content stays where it was.
    virtual void SetShownTop(int top) = 0;

protected:
    ~TTallWindow() = default;
};

// The place of a window's whole content in its parent: the window's own
// geometry, or for a tall window the geometry its content would have.
QRect FullGeometry(const QWidget& window);
