#pragma once

#include <QRect>

class FrameGadget;
class QPainter;
class TGadgetOwner;

// A rectangle of a layout that is not a window: it paints into its owner
// window or moves a child window into place. Each edge may be constrained to
// an edge of a reference gadget or of the parent frame, plus an offset; the
// frame settles its children by negotiating until nothing moves.
class Gadget
{
public:
    // How an edge is placed (the edge becomes the named edge + offset).
    enum Kind
    {
        Free = 0,           // unconstrained
        NextTo = 1,         // the reference's facing edge (top: its bottom)
        AlignedWith = 2,    // the reference's same edge
        ParentSame = 3,     // the parent's same edge
        ParentOpposite = 4, // the parent's opposite edge (top: its bottom)
    };
    enum Edge
    {
        Top,
        Left,
        Right,
        Bottom
    };

    explicit Gadget(TGadgetOwner& owner);
    virtual ~Gadget();
    Gadget(const Gadget&) = delete;
    Gadget& operator=(const Gadget&) = delete;

    // Constrains an edge and computes it at once.
    void SetTop(Kind kind, int offset, Gadget* reference = nullptr);
    void SetLeft(Kind kind, int offset, Gadget* reference = nullptr);
    void SetRight(Kind kind, int offset, Gadget* reference = nullptr);
    void SetBottom(Kind kind, int offset, Gadget* reference = nullptr);
    Kind KindOf(Edge edge) const { return constraints[edge].kind; }
    int OffsetOf(Edge edge) const { return constraints[edge].offset; }

    // Lays the gadget out; true when its rectangle changed.
    virtual bool Negotiate();
    // Marks the gadget for layout.
    virtual void MarkDirty();
    virtual void Paint(QPainter& painter, const QRect& update);

    // Places the gadget without constraints (a frame at the top of a tree).
    void SetRect(const QRect& rect);
    QRect Rect() const { return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)); }
    int LeftEdge() const { return left; }
    int TopEdge() const { return top; }
    int RightEdge() const { return right; }
    int BottomEdge() const { return bottom; }
    FrameGadget* Parent() const { return parent; }
    bool IsDirty() const { return dirty; }
    TGadgetOwner& Owner() const { return owner; }

protected:
    // Computes top, left, right and bottom from their constraints; true when
    // any of them changed.
    bool ApplyConstraints();

    TGadgetOwner& owner;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool dirty = false;

private:
    friend class FrameGadget;
    struct TConstraint
    {
        Kind kind = Free;
        Gadget* reference = nullptr;
        int offset = 0;
    };

    void Constrain(Edge edge, Kind kind, int offset, Gadget* reference);
    // The edge's value from its constraint; its present value when free.
    int Constrained(Edge edge) const;
    int& EdgeRef(Edge edge);
    int EdgeOf(Edge edge) const;

    FrameGadget* parent = nullptr;
    TConstraint constraints[4];
};
