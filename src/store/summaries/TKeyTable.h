#pragma once

#include "core/strings/String.h"

#include <cstdint>
#include <vector>

// Numbers distinct texts: each text gets the number of the first equal text
// interned. Equal means byte for byte, or with ASCII letter case ignored.
// The table keeps views, so the texts must outlive it.
//
// The hash of a text is a polynomial over its bytes read from the end, so
// the hashes of all suffixes of a text come one after another (SuffixHasher)
// and every suffix can be looked up without being hashed again.
class TKeyTable
{
public:
    static constexpr uint32_t None = UINT32_MAX;

    // expected is the number of texts likely to be interned; the table
    // grows beyond it when needed.
    TKeyTable(bool ignoreCase, uint32_t expected);

    uint32_t Intern(const SubString& text);
    // The same, with the hash of text given.
    uint32_t Intern(const SubString& text, uint64_t hash);
    // The number of an equal text; None when there is none.
    uint32_t Find(const SubString& text) const;
    // The same, with the hash of text given.
    uint32_t Find(const SubString& text, uint64_t hash) const;
    uint32_t Count() const { return uint32_t(keys.size()); }
    const SubString& Key(uint32_t number) const { return keys[number]; }

    uint64_t Hash(const SubString& text) const;

    // The hashes of the suffixes of a text, shortest first.
    class SuffixHasher
    {
    public:
        SuffixHasher(const TKeyTable& table, const SubString& text);
        // Extends the suffix by one byte; false when it is the whole text.
        bool Grow();
        SubString Suffix() const;
        uint64_t Hash() const { return hash; }

    private:
        const TKeyTable& table;
        SubString text;
        unsigned length = 0;
        uint64_t hash = 0;
        uint64_t power = 1;
    };

private:
    uint64_t Digit(char c) const;
    bool Equal(const SubString& a, const SubString& b) const;
    size_t Slot(uint64_t hash, unsigned length) const;
    void Grow();

    bool ignoreCase;
    std::vector<SubString> keys;
    std::vector<uint64_t> hashes;
    std::vector<uint32_t> slots; // key number + 1, 0 for an empty slot
};
