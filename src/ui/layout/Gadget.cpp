/*
 * Keeps a gadget's four edges and each edge's constraint: the named edge of a reference, of the
 * parent or of itself, plus an offset. Setting a constraint computes its edge at once from the
 * reference's present edges; later moves of the reference reach it only through ApplyConstraints.
 */
#include "ui/layout/Gadget.h"

#include "ui/layout/FrameGadget.h"

namespace {

Gadget::Edge Opposite(Gadget::Edge edge)
{
    switch (edge) {
    case Gadget::Top:
        return Gadget::Bottom;
    case Gadget::Bottom:
        return Gadget::Top;
    case Gadget::Left:
        return Gadget::Right;
    default:
        // Right, and any other value, maps to Left.
        return Gadget::Left;
    }
}

} // namespace

Gadget::Gadget(TGadgetOwner& owner) : owner(owner) {}

Gadget::~Gadget() = default;

void Gadget::SetTop(Kind kind, int offset, Gadget* reference)
{
    Constrain(Top, kind, offset, reference);
}

void Gadget::SetLeft(Kind kind, int offset, Gadget* reference)
{
    Constrain(Left, kind, offset, reference);
}

void Gadget::SetRight(Kind kind, int offset, Gadget* reference)
{
    Constrain(Right, kind, offset, reference);
}

void Gadget::SetBottom(Kind kind, int offset, Gadget* reference)
{
    Constrain(Bottom, kind, offset, reference);
}

void Gadget::Constrain(Edge edge, Kind kind, int offset, Gadget* reference)
{
    constraints[edge] = {kind, reference, offset};
    EdgeRef(edge) = Constrained(edge);
}

int& Gadget::EdgeRef(Edge edge)
{
    switch (edge) {
    case Top:
        return top;
    case Left:
        return left;
    case Right:
        return right;
    default:
        return bottom;
    }
}

int Gadget::EdgeOf(Edge edge) const
{
    return const_cast<Gadget*>(this)->EdgeRef(edge);
}

int Gadget::Constrained(Edge edge) const
{
    const TConstraint& c = constraints[edge];
    const Gadget* reference = nullptr;
    Edge named = edge;
    switch (c.kind) {
    case NextTo:
        reference = c.reference;
        named = Opposite(edge);
        break;
    case AlignedWith:
        reference = c.reference;
        break;
    case ParentSame:
        reference = parent;
        break;
    case ParentOpposite:
        reference = parent;
        named = Opposite(edge);
        break;
    case Free:
        break;
    }
    // A free edge, or one whose reference or parent is null, keeps its present value. A NextTo top
    // whose reference's bottom is 50, with offset 4, gives 54.
    return reference ? reference->EdgeOf(named) + c.offset : EdgeOf(edge);
}

bool Gadget::ApplyConstraints()
{
    bool changed = false;
    for (Edge edge : {Top, Left, Right, Bottom}) {
        const int value = Constrained(edge);
        if (value != EdgeOf(edge)) {
            EdgeRef(edge) = value;
            changed = true;
        }
    }
    return changed;
}

bool Gadget::Negotiate()
{
    return ApplyConstraints();
}

void Gadget::MarkDirty()
{
    dirty = true;
}

void Gadget::Paint(QPainter&, const QRect&) {}

void Gadget::SetRect(const QRect& rect)
{
    left = rect.left();
    top = rect.top();
    // Right and bottom are exclusive: a rectangle at (10,20) of size 30 by 40 gives right 40 and
    // bottom 60, which Rect() turns back into the same rectangle. Constraints are left as they
    // are, so constrained edges return on the next ApplyConstraints.
    right = rect.left() + rect.width();
    bottom = rect.top() + rect.height();
}
