/*
 * Keeps item numbers in ordered sequences, as treaps held in parallel arrays. In-order position is
 * sequence order, a fixed priority per item decides the shape, and latest holds the highest date
 * in each subtree. That subtree maximum lets FirstDatedFrom find the first item from a given one
 * on whose date reaches a bound, without visiting every item. Items start alone; InsertBefore and
 * InsertAfter place a detached item next to one already in a sequence.
 */
#include "store/summaries/TSiblingIndex.h"

#include <algorithm>
#include <utility>

namespace {

// Fixed pseudo-random priorities keep the result the same from run to run.
uint32_t Scramble(uint32_t x)
{
    uint64_t z = uint64_t(x) + 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return uint32_t(z ^ (z >> 31));
}

} // namespace

TSiblingIndex::TSiblingIndex(std::vector<TTime> itemDates)
    : dates(std::move(itemDates)), latest(dates), left(dates.size(), None),
      right(dates.size(), None), up(dates.size(), None), priority(dates.size())
{
    for (uint32_t i = 0; i < priority.size(); ++i)
        priority[i] = Scramble(i);
}

uint32_t TSiblingIndex::Root(uint32_t item) const
{
    while (up[item] != None)
        item = up[item];
    return item;
}

uint32_t TSiblingIndex::Last(uint32_t item) const
{
    item = Root(item);
    while (right[item] != None)
        item = right[item];
    return item;
}

// The subtree at node must hold a date reaching date, so the descent ends at a node. It goes left
// whenever the left subtree qualifies, which gives the first in order.
uint32_t TSiblingIndex::LeftmostDatedFrom(uint32_t node, TTime date) const
{
    for (;;) {
        if (Latest(left[node]) >= date)
            node = left[node];
        else if (dates[node] >= date)
            return node;
        else
            node = right[node];
    }
}

// After item and its right subtree come, in order, each ancestor reached from its left child and
// then that ancestor's right subtree. Ancestors reached from the right come earlier and are
// skipped.
uint32_t TSiblingIndex::FirstDatedFrom(uint32_t item, TTime date) const
{
    if (dates[item] >= date)
        return item;
    if (Latest(right[item]) >= date)
        return LeftmostDatedFrom(right[item], date);
    for (uint32_t child = item; up[child] != None; child = up[child]) {
        const uint32_t parent = up[child];
        if (left[parent] != child)
            continue;
        if (dates[parent] >= date)
            return parent;
        if (Latest(right[parent]) >= date)
            return LeftmostDatedFrom(right[parent], date);
    }
    return None;
}

void TSiblingIndex::Recompute(uint32_t node)
{
    latest[node] = std::max({dates[node], Latest(left[node]), Latest(right[node])});
}

// parent is recomputed before node, because node's latest now covers parent's subtree.
void TSiblingIndex::RotateUp(uint32_t node)
{
    const uint32_t parent = up[node];
    const uint32_t grand = up[parent];
    if (left[parent] == node) {
        left[parent] = right[node];
        if (right[node] != None)
            up[right[node]] = parent;
        right[node] = parent;
    } else {
        right[parent] = left[node];
        if (left[node] != None)
            up[left[node]] = parent;
        left[node] = parent;
    }
    up[parent] = node;
    up[node] = grand;
    if (grand != None)
        (left[grand] == parent ? left[grand] : right[grand]) = node;
    Recompute(parent);
    Recompute(node);
}

void TSiblingIndex::Attach(uint32_t parent, bool asLeft, uint32_t item)
{
    (asLeft ? left[parent] : right[parent]) = item;
    up[item] = parent;
    // latest is raised up the path before rotating, since each rotation recomputes from the
    // children's values.
    for (uint32_t node = parent; node != None; node = up[node])
        latest[node] = std::max(latest[node], dates[item]);
    while (up[item] != None && priority[item] > priority[up[item]])
        RotateUp(item);
}

// item becomes the in-order predecessor of position: its left child, or else the right child of
// the rightmost node in its left subtree.
void TSiblingIndex::InsertBefore(uint32_t position, uint32_t item)
{
    if (left[position] == None) {
        Attach(position, true, item);
        return;
    }
    uint32_t node = left[position];
    while (right[node] != None)
        node = right[node];
    Attach(node, false, item);
}

void TSiblingIndex::InsertAfter(uint32_t position, uint32_t item)
{
    if (right[position] == None) {
        Attach(position, false, item);
        return;
    }
    uint32_t node = right[position];
    while (left[node] != None)
        node = left[node];
    Attach(node, true, item);
}

void TSiblingIndex::Remove(uint32_t item)
{
    // Rotating up the child with the higher priority keeps heap order while item sinks to a leaf.
    while (left[item] != None || right[item] != None) {
        uint32_t child;
        if (left[item] == None)
            child = right[item];
        else if (right[item] == None)
            child = left[item];
        else
            child = priority[left[item]] > priority[right[item]] ? left[item] : right[item];
        RotateUp(child);
    }
    const uint32_t parent = up[item];
    if (parent != None) {
        (left[parent] == item ? left[parent] : right[parent]) = None;
        // Every ancestor is recomputed, as item's date no longer counts toward them.
        for (uint32_t node = parent; node != None; node = up[node])
            Recompute(node);
    }
    up[item] = None;
    latest[item] = dates[item];
}
