#pragma once

#include "core/dates/DateTime.h"

#include <cstdint>
#include <vector>

// Sequences of numbered items (the replies of one summary, the roots of one
// chain), each kept as a treap in sequence order whose nodes know the latest
// date below them. It answers "the first item at or after this one dated at
// least d" and takes items in and out anywhere in logarithmic time, so that
// inserting in date order stays cheap however long a sequence grows.
class TSiblingIndex
{
public:
    static constexpr uint32_t None = UINT32_MAX;

    // Every item starts as a sequence of its own.
    explicit TSiblingIndex(std::vector<TTime> dates);

    TTime Date(uint32_t item) const { return dates[item]; }
    // The first item at or after item in its sequence dated at least date.
    uint32_t FirstDatedFrom(uint32_t item, TTime date) const;
    // The last item of item's sequence.
    uint32_t Last(uint32_t item) const;
    // Puts a single item right before or after position in position's sequence.
    void InsertBefore(uint32_t position, uint32_t item);
    void InsertAfter(uint32_t position, uint32_t item);
    // Takes item out of its sequence; it is then a sequence of its own.
    void Remove(uint32_t item);

private:
    uint32_t Root(uint32_t item) const;
    uint32_t LeftmostDatedFrom(uint32_t node, TTime date) const;
    void Attach(uint32_t parent, bool asLeft, uint32_t item);
    void RotateUp(uint32_t node);
    void Recompute(uint32_t node);
    TTime Latest(uint32_t node) const { return node == None ? INT64_MIN : latest[node]; }

    std::vector<TTime> dates;
    std::vector<TTime> latest; // of the subtree
    std::vector<uint32_t> left;
    std::vector<uint32_t> right;
    std::vector<uint32_t> up;
    std::vector<uint32_t> priority;
};
