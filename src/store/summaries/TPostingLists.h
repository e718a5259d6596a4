#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

// For each key number, the ascending list of the items filed under it, all
// lists in one array. In switchable lists every place in the array can be
// switched off and on; NextOn finds the first place that is on, skipping 64
// places at a time and 4096 at a time where nothing is on.
class TPostingLists
{
public:
    static constexpr uint32_t None = UINT32_MAX;

    // filing(file) calls file(key, item) for every item filed under a key,
    // in ascending item order; it is called twice. All places start on.
    template <typename Filing>
    TPostingLists(uint32_t keyCount, Filing filing, bool switchable = false)
        : offsets(size_t(keyCount) + 2, 0)
    {
        filing([this](uint32_t key, uint32_t) { ++offsets[key + 2]; });
        for (size_t i = 2; i < offsets.size(); ++i)
            offsets[i] += offsets[i - 1];
        items.resize(offsets.back());
        // offsets[key + 1] walks from where key's items begin to where they end.
        filing([this](uint32_t key, uint32_t item) { items[offsets[key + 1]++] = item; });
        offsets.pop_back();
        if (!switchable)
            return;
        words.assign((items.size() + 63) / 64, ~uint64_t(0));
        if (items.size() % 64)
            words.back() = (uint64_t(1) << (items.size() % 64)) - 1;
        summary.assign((words.size() + 63) / 64, ~uint64_t(0));
        if (words.size() % 64)
            summary.back() = (uint64_t(1) << (words.size() % 64)) - 1;
    }

    // The place of item under key; the item must be filed there.
    uint32_t PlaceOf(uint32_t key, uint32_t item) const
    {
        const uint32_t* first = items.data() + offsets[key];
        return uint32_t(std::lower_bound(first, items.data() + offsets[key + 1], item) -
                        items.data());
    }
    uint32_t Item(uint32_t place) const { return items[place]; }

    // The places of the items of key greater than after.
    std::pair<uint32_t, uint32_t> After(uint32_t key, uint32_t after) const
    {
        const uint32_t* first = items.data() + offsets[key];
        const uint32_t* last = items.data() + offsets[key + 1];
        const uint32_t* from = std::upper_bound(first, last, after);
        return {uint32_t(from - items.data()), offsets[key + 1]};
    }

    void Switch(uint32_t place, bool on)
    {
        uint64_t& word = words[place / 64];
        const uint64_t bit = uint64_t(1) << (place % 64);
        word = on ? (word | bit) : (word & ~bit);
        uint64_t& group = summary[place / 4096];
        const uint64_t groupBit = uint64_t(1) << ((place / 64) % 64);
        group = word ? (group | groupBit) : (group & ~groupBit);
    }

    // The first place in [from, to) that is on; None when there is none.
    uint32_t NextOn(uint32_t from, uint32_t to) const
    {
        while (from < to) {
            const uint64_t word = words[from / 64] & (~uint64_t(0) << (from % 64));
            if (word) {
                const uint32_t place = (from & ~63u) + uint32_t(__builtin_ctzll(word));
                return place < to ? place : None;
            }
            uint32_t wordIndex = from / 64 + 1;
            // Skip the words that have nothing on.
            while (wordIndex * 64 < to) {
                const uint64_t group = summary[wordIndex / 64] & (~uint64_t(0) << (wordIndex % 64));
                if (group) {
                    wordIndex = (wordIndex & ~63u) + uint32_t(__builtin_ctzll(group));
                    break;
                }
                wordIndex = (wordIndex / 64 + 1) * 64;
            }
            from = wordIndex * 64;
        }
        return None;
    }

private:
    std::vector<uint32_t> offsets;
    std::vector<uint32_t> items;
    std::vector<uint64_t> words;   // one bit per place
    std::vector<uint64_t> summary; // one bit per word that has a bit on
};
