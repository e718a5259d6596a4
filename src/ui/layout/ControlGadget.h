#pragma once

#include "ui/layout/Gadget.h"

class QWidget;

// A child window of the owner, moved into the place its constraints give;
// its natural size is the window's size plus the margin on every side. The
// window paints itself.
class ControlGadget : public Gadget
{
public:
    ControlGadget(TGadgetOwner& owner, QWidget* window, int margin = 0);

    bool Negotiate() override;

    QWidget* Window() const { return window; }

private:
    QWidget* window;
    int margin;
};
