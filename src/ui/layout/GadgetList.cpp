/*
 * Holds a frame's children in the order they were added, owning each through a unique pointer.
 */
#include "ui/layout/GadgetList.h"

#include "ui/layout/Gadget.h"

GadgetList::GadgetList() = default;
GadgetList::~GadgetList() = default;

void GadgetList::Add(std::unique_ptr<Gadget> gadget)
{
    gadgets.push_back(std::move(gadget));
}
