/*
 * Constructors only: a part box passes 1 to FrameGadget, an attachment row passes 0, and each
 * keeps its entity.
 */
#include "ui/viewer/TViewMessageContainer.h"

TViewMessageContainer::TViewMessageContainer(TGadgetOwner& owner, TMessageBase* entity)
    : FrameGadget(owner, 1), entity(entity)
{
}

TViewMessageItem::TViewMessageItem(TGadgetOwner& owner, TMessageBase& entity)
    : FrameGadget(owner, 0), entity(entity)
{
}
