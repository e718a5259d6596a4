#pragma once

#include "ui/layout/Gadget.h"
#include "ui/layout/GadgetList.h"

#include <memory>

// A box of gadgets: it lays its children out and paints them, then its
// border. Children are laid out in passes until a pass moves nothing.
class FrameGadget : public Gadget
{
public:
    // Passes a layout may take before it is given up as not settling.
    static constexpr int MaxPasses = 30;

    explicit FrameGadget(TGadgetOwner& owner, int borderWidth = 1);
    ~FrameGadget() override;

    // Adds a child without placing it; returns it.
    Gadget* Append(std::unique_ptr<Gadget> gadget);
    // Adds a child below the last one (or at the frame's top), at the
    // frame's left plus the child's own left offset, and ties the frame's
    // bottom to the child's bottom plus the frame's bottom offset.
    Gadget* AppendBelow(std::unique_ptr<Gadget> gadget);

    bool Negotiate() override;
    void MarkDirty() override;
    void Paint(QPainter& painter, const QRect& update) override;

    const GadgetList& Children() const { return children; }
    int BorderWidth() const { return borderWidth; }

private:
    // Negotiates every child once per pass until a pass changes nothing; a
    // layout that does not settle is reported, and ends the program when
    // the user will not go on.
    void SettleChildren();
    void RepaintAfterMove(const QRect& before);

    GadgetList children;
    int borderWidth;
};
