#pragma once

#include <memory>
#include <vector>

class Gadget;

// The children of a frame, in the order they were added; it owns them.
class GadgetList
{
public:
    GadgetList();
    ~GadgetList();

    void Add(std::unique_ptr<Gadget> gadget);
    size_t Count() const { return gadgets.size(); }
    Gadget* Last() const { return gadgets.empty() ? nullptr : gadgets.back().get(); }
    auto begin() const { return gadgets.begin(); }
    auto end() const { return gadgets.end(); }

private:
    std::vector<std::unique_ptr<Gadget>> gadgets;
};
