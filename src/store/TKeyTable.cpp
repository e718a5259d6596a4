/*
 * Interns substrings as the numbers 0, 1, 2 and so on, in order of first appearance, using an
 * open-addressing table with linear probing. Each slot holds number+1, so 0 marks an empty slot.
 * keys and hashes are indexed by number, which lets Grow rebuild the slots without hashing any
 * text again. Intern grows the table before it would become more than half full, so every probe
 * meets an empty slot and ends.
 */
#include "store/TKeyTable.h"

#include <cstring>

TKeyTable::TKeyTable(bool ignoreCase, uint32_t expected) : ignoreCase(ignoreCase)
{
    // The size is a power of two of at least 64 and at least twice expected, so Slot can mask with
    // size-1. For example, expected 100 gives 256, since 128 is less than 200.
    size_t size = 64;
    while (size < size_t(expected) * 2)
        size *= 2;
    slots.assign(size, 0);
    keys.reserve(expected);
    hashes.reserve(expected);
}

uint64_t TKeyTable::Hash(const SubString& text) const
{
    uint64_t hash = 0;
    // Horner's scheme: the running hash is multiplied by Base, then each character's Digit is
    // added, through MultiplyMod and AddMod.
    for (unsigned i = 0; i < text.Length(); ++i)
        hash = AddMod(MultiplyMod(hash, Base), Digit(text[i]));
    return hash;
}

bool TKeyTable::Equal(const SubString& a, const SubString& b) const
{
    if (a.Length() != b.Length())
        return false;
    // Lengths are compared first, so memcmp reads within both texts.
    return ignoreCase ? a == b : std::memcmp(a.Text(), b.Text(), a.Length()) == 0;
}

size_t TKeyTable::Slot(uint64_t hash, unsigned length) const
{
    // The length is mixed in with the hash, and the bits from 20 upward are masked to the table
    // size.
    uint64_t mixed = (hash ^ (uint64_t(length) * 0x9e3779b97f4a7c15ULL)) * 0xbf58476d1ce4e5b9ULL;
    return size_t(mixed >> 20) & (slots.size() - 1);
}

uint32_t TKeyTable::Find(const SubString& text) const
{
    return Find(text, Hash(text));
}

uint32_t TKeyTable::Find(const SubString& text, uint64_t hash) const
{
    // Probing stops at the first empty slot, which exists because the table is never more than
    // half full.
    for (size_t slot = Slot(hash, text.Length());; slot = (slot + 1) & (slots.size() - 1)) {
        const uint32_t entry = slots[slot];
        if (entry == 0)
            return None;
        // Comparing the stored hash first skips Equal for most other keys.
        if (hashes[entry - 1] == hash && Equal(keys[entry - 1], text))
            return entry - 1;
    }
}

uint32_t TKeyTable::Intern(const SubString& text)
{
    return Intern(text, Hash(text));
}

uint32_t TKeyTable::Intern(const SubString& text, uint64_t hash)
{
    const uint32_t found = Find(text, hash);
    if (found != None)
        return found;
    // The table grows when one more key would pass half full. With 64 slots and 32 keys, 33*2 = 66
    // > 64, so it grows to 128.
    if ((keys.size() + 1) * 2 > slots.size())
        Grow();
    const auto number = uint32_t(keys.size());
    keys.push_back(text);
    hashes.push_back(hash);
    size_t slot = Slot(hash, text.Length());
    while (slots[slot] != 0)
        slot = (slot + 1) & (slots.size() - 1);
    slots[slot] = number + 1;
    return number;
}

void TKeyTable::Grow()
{
    // Keys keep their numbers; only the slots are rebuilt, from the stored hashes and lengths.
    slots.assign(slots.size() * 2, 0);
    for (uint32_t number = 0; number < keys.size(); ++number) {
        size_t slot = Slot(hashes[number], keys[number].Length());
        while (slots[slot] != 0)
            slot = (slot + 1) & (slots.size() - 1);
        slots[slot] = number + 1;
    }
}

TKeyTable::SuffixHasher::SuffixHasher(const TKeyTable& table, const SubString& text)
    : table(table), text(text)
{
}

SubString TKeyTable::SuffixHasher::Suffix() const
{
    return text.Right(length);
}
