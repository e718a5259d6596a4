/*
 * Remembers texts in an open-addressed table whose size stays a power of two, probing slot after
 * slot from the hash. Insert stores a short text inside its slot and a longer one at an offset in
 * the store string, and it doubles the table whenever more than half the slots are in use.
 */
#include "compose/addresses/TSeenTexts.h"

#include <cstring>
#include <functional>

namespace {

constexpr size_t InitialSlots = 1024; // a power of two

} // namespace

TSeenTexts::TSeenTexts() : table(InitialSlots) {}

bool TSeenTexts::Insert(std::string_view text)
{
    const uint64_t hash = std::hash<std::string_view>()(text);
    TSlot& slot = Find(text, hash);
    // An occupied slot from Find means the same text is already there.
    if (slot.length != Empty)
        return false;
    slot.hash = hash;
    slot.length = uint32_t(text.size());
    if (text.size() <= InlineLength) {
        std::memcpy(slot.text, text.data(), text.size());
    } else {
        slot.stored = uint32_t(store.size());
        store.append(text);
    }
    // At most half the slots in use keeps the runs of probing short.
    if (++count * 2 > table.size())
        Grow();
    return true;
}

std::string_view TSeenTexts::TextOf(const TSlot& slot) const
{
    if (slot.length <= InlineLength)
        return std::string_view(slot.text, slot.length);
    return std::string_view(store).substr(slot.stored, slot.length);
}

TSeenTexts::TSlot& TSeenTexts::Find(std::string_view text, uint64_t hash)
{
    const size_t mask = table.size() - 1;
    // The probe always ends, because growing keeps at least half the slots empty.
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        TSlot& slot = table[i];
        if (slot.length == Empty ||
            (slot.hash == hash && slot.length == text.size() && TextOf(slot) == text))
            return slot;
    }
}

void TSeenTexts::Grow()
{
    std::vector<TSlot> old(table.size() * 2);
    old.swap(table);
    const size_t mask = table.size() - 1;
    for (const TSlot& slot : old) {
        if (slot.length == Empty)
            continue;
        // Rehashing uses the stored hash, and since no two slots hold the same text, the first
        // empty slot is the right one without comparing texts.
        size_t i = slot.hash & mask;
        while (table[i].length != Empty)
            i = (i + 1) & mask;
        table[i] = slot;
    }
}
