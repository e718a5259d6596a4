#pragma once

class TItemPainter;
struct TItemDrawState;

// A row of an owner-drawn list: it draws, measures and compares itself. The
// painter is the window side's drawing surface, so the rows themselves stay
// free of any window toolkit.
class TOwnerDrawListBoxItem
{
public:
    virtual ~TOwnerDrawListBoxItem() = default;

    // Draws the row; rows that the list draws itself leave this empty.
    virtual void Draw(TItemPainter& painter, const TItemDrawState& state);
    // Sort order in the list: below 0 when this row comes first, 0 for equal.
    virtual int Compare(const TOwnerDrawListBoxItem& other) const;

    // The list's own data word for the row.
    long data = 0;
};
