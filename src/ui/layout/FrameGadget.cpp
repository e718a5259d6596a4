/*
 * Lays out and paints a box of child gadgets. Negotiate applies the frame's own constraints,
 * negotiates the children in passes until a pass moves none, then applies its constraints again,
 * because the frame's bottom may follow a child. A layout still moving after MaxPasses passes is
 * reported to the user. Paint draws the children the update touches, then the border over them.
 */
#include "ui/layout/FrameGadget.h"

#include "core/prompter/TPrompter.h"
#include "core/texts/Language.h"
#include "ui/layout/TGadgetOwner.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <cstdlib>

namespace {

constexpr int ProductName = 4001;

// OK returns with the layout as the last pass left it; Cancel ends the program with exit code -1.
void ReportUnsettled()
{
    const int answer =
        ThePrompter().MessageBox("Negotiate size failed.", LoadText(ProductName), Mb::OkCancel);
    if (answer == Id::Cancel)
        std::exit(-1);
}

} // namespace

FrameGadget::FrameGadget(TGadgetOwner& owner, int borderWidth)
    : Gadget(owner), borderWidth(borderWidth)
{
}

FrameGadget::~FrameGadget() = default;
Gadget* FrameGadget::Append(std::unique_ptr<Gadget> gadget)
{
    // Set first so that the child's ParentSame and ParentOpposite constraints resolve against this
    // frame.
    gadget->parent = this;
    Gadget* added = gadget.get();
    children.Add(std::move(gadget));
    return added;
}

Gadget* FrameGadget::AppendBelow(std::unique_ptr<Gadget> gadget)
{
    // Read before Append, which would make the new child the last one.
    Gadget* last = children.Last();
    Gadget* added = Append(std::move(gadget));
    if (last)
        added->SetTop(NextTo, 0, last);
    else
        added->SetTop(ParentSame, 0);
    added->SetLeft(ParentSame, added->OffsetOf(Left));
    // Each AppendBelow ties the frame's bottom to the newest child, keeping the offset the frame's
    // bottom already had; with an offset of 2 it sits 2 below that child.
    SetBottom(AlignedWith, OffsetOf(Bottom), added);
    return added;
}

void FrameGadget::MarkDirty()
{
    for (const auto& child : children)
        child->MarkDirty();
    Gadget::MarkDirty();
}

void FrameGadget::SettleChildren()
{
    for (int pass = 0;; ++pass) {
        if (pass == MaxPasses) {
            ReportUnsettled();
            return;
        }
        bool changed = false;
        // The call comes first so that every child is negotiated in each pass, even after one has
        // changed.
        for (const auto& child : children)
            changed = child->Negotiate() || changed;
        if (!changed)
            return;
    }
}

bool FrameGadget::Negotiate()
{
    if (!dirty)
        return false;
    const QRect before = Rect();
    const bool movedFirst = ApplyConstraints();
    SettleChildren();
    const bool movedAfter = ApplyConstraints();
    if (!movedFirst && !movedAfter)
        return false;
    RepaintAfterMove(before);
    return true;
}

void FrameGadget::RepaintAfterMove(const QRect& before)
{
    if (before.left() != left || before.top() != top) {
        owner.Invalidate(Rect());
        return;
    }
    // Only the strip between the old and the new right edge, with the border, changed.
    const int oldRight = before.left() + before.width();
    if (right != oldRight)
        owner.Invalidate(QRect(QPoint(std::min(right, oldRight) - borderWidth, top),
                               QPoint(std::max(right, oldRight) - 1, bottom - 1)));
}

void FrameGadget::Paint(QPainter& painter, const QRect& update)
{
    for (const auto& child : children) {
        if (child->Rect().intersects(update))
            child->Paint(painter, update);
    }
    if (borderWidth <= 0 || right <= left || bottom <= top)
        return;
    const QColor colour = QApplication::palette().color(QPalette::WindowText);
    const int w = right - left;
    const int h = bottom - top;
    // A frame thinner than its border is filled solid: width 1 with border 3 gives b = 1.
    const int b = std::min({borderWidth, w, h});
    painter.fillRect(left, top, w, b, colour);
    painter.fillRect(left, bottom - b, w, b, colour);
    painter.fillRect(left, top, b, h, colour);
    painter.fillRect(right - b, top, b, h, colour);
}
