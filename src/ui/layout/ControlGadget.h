#pragma once

#include "ui/layout/Gadget.h"

class QWidget;
class TTallWindow;

// A child window of the owner, moved into the place its constraints give;
// its natural size is the window's size plus the margin on every side. The
// window paints itself. A window taller than a widget may be (TTallWindow)
// is placed whole and shows the stretch of it that is visible.
class ControlGadget : public Gadget
{
public:
    ControlGadget(TGadgetOwner& owner, QWidget* window, int margin = 0);

    bool Negotiate() override;
    // The owner scrolled: a tall window moves its stretch over what is now
    // visible, when it no longer covers it.
    void KeepStretchVisible();

    QWidget* Window() const { return window; }

private:
    QWidget* window;
    TTallWindow* tall; // the window as a tall one, or null
    int margin;
};
