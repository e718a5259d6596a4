/*
 * Gives each distinct text a number in an open-addressing table with linear probing. keys and
 * hashes are parallel vectors indexed by number, and slots holds number + 1 so that 0 marks an
 * empty slot. A text's hash is a polynomial modulo 2^61 - 1 in which the power of Base on a byte
 * grows toward the start of the text. That is what lets SuffixHasher extend a suffix's hash
 * leftward one byte at a time.
 */
#include "store/summaries/TKeyTable.h"

#include <cstring>

namespace {

// Arithmetic modulo the Mersenne prime 2^61 - 1.
constexpr uint64_t Modulus = (uint64_t(1) << 61) - 1;
constexpr uint64_t Base = 0x5bd1e9955bd1e99ULL % Modulus;

uint64_t MultiplyMod(uint64_t a, uint64_t b)
{
    const unsigned __int128 product = (unsigned __int128)a * b;
    // As 2^61 is 1 modulo Modulus, the high bits of the product add onto the low 61. For inputs
    // below Modulus, one conditional subtraction brings the sum back below it.
    uint64_t folded = uint64_t(product & Modulus) + uint64_t(product >> 61);
    if (folded >= Modulus)
        folded -= Modulus;
    return folded;
}

uint64_t AddMod(uint64_t a, uint64_t b)
{
    uint64_t sum = a + b;
    if (sum >= Modulus)
        sum -= Modulus;
    return sum;
}

unsigned char AsciiLower(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u + 32) : u;
}

} // namespace

TKeyTable::TKeyTable(bool ignoreCase, uint32_t expected) : ignoreCase(ignoreCase)
{
    size_t size = 64;
    // The size is a power of two, at least twice expected and at least 64: expected 100 gives 256.
    // The mask in Slot needs the power of two.
    while (size < size_t(expected) * 2)
        size *= 2;
    slots.assign(size, 0);
    keys.reserve(expected);
    hashes.reserve(expected);
}

uint64_t TKeyTable::Digit(char c) const
{
    // Adding 1 keeps a zero byte from weighing nothing; without it, a leading zero byte would
    // leave a text's hash unchanged.
    return uint64_t(ignoreCase ? AsciiLower(c) : static_cast<unsigned char>(c)) + 1;
}

uint64_t TKeyTable::Hash(const SubString& text) const
{
    uint64_t hash = 0;
    for (unsigned i = 0; i < text.Length(); ++i)
        hash = AddMod(MultiplyMod(hash, Base), Digit(text[i]));
    return hash;
}

bool TKeyTable::Equal(const SubString& a, const SubString& b) const
{
    if (a.Length() != b.Length())
        return false;
    return ignoreCase ? a == b : std::memcmp(a.Text(), b.Text(), a.Length()) == 0;
}

size_t TKeyTable::Slot(uint64_t hash, unsigned length) const
{
    uint64_t mixed = (hash ^ (uint64_t(length) * 0x9e3779b97f4a7c15ULL)) * 0xbf58476d1ce4e5b9ULL;
    return size_t(mixed >> 20) & (slots.size() - 1);
}

uint32_t TKeyTable::Find(const SubString& text) const
{
    return Find(text, Hash(text));
}

uint32_t TKeyTable::Find(const SubString& text, uint64_t hash) const
{
    for (size_t slot = Slot(hash, text.Length());; slot = (slot + 1) & (slots.size() - 1)) {
        const uint32_t entry = slots[slot];
        if (entry == 0)
            return None;
        // The stored hash is checked first, so texts are compared only when the full hash matches.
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
    // Slots stay at most half full, so every probe sequence in Find reaches an empty slot and
    // ends.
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

bool TKeyTable::SuffixHasher::Grow()
{
    if (length == text.Length())
        return false;
    ++length;
    // The new first byte weighs most: it is multiplied by the highest power.
    hash = AddMod(hash, MultiplyMod(table.Digit(text[text.Length() - length]), power));
    power = MultiplyMod(power, Base);
    return true;
}

SubString TKeyTable::SuffixHasher::Suffix() const
{
    return text.Right(length);
}
