/*
 * Defaults for the base row: drawing does nothing, and every row compares equal.
 */
#include "core/drawing/TOwnerDrawListBoxItem.h"

void TOwnerDrawListBoxItem::Draw(TItemPainter&, const TItemDrawState&) {}

int TOwnerDrawListBoxItem::Compare(const TOwnerDrawListBoxItem&) const
{
    return 0;
}
