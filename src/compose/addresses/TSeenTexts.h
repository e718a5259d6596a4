#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The header texts the address book has taken already. Listing a folder asks
// for every message's sender while the folder's text streams through the
// caches, so a look-up touches one cache line for the usual texts: a slot
// holds the text's hash, its length and, up to 48 bytes, the text itself;
// longer texts lie in a separate store.
class TSeenTexts
{
public:
    TSeenTexts();

    // Takes the text in; false when it was there already.
    bool Insert(std::string_view text);

private:
    static constexpr size_t InlineLength = 48;

    struct alignas(64) TSlot
    {
        uint64_t hash = 0;
        uint32_t length = Empty;
        uint32_t stored = 0; // where a longer text begins in the store
        char text[InlineLength];
    };
    static constexpr uint32_t Empty = UINT32_MAX;

    std::string_view TextOf(const TSlot& slot) const;
    // The slot that holds the text, or the empty one where it would go.
    TSlot& Find(std::string_view text, uint64_t hash);
    void Grow();

    std::vector<TSlot> table;
    std::string store;
    size_t count = 0;
};
