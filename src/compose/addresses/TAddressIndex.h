#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Finds the address book entries whose texts contain a text or are
// contained in it, letter case ignored, so that adding the sender of every
// listed message does not compare it with every entry. It keeps the entries'
// upper-cased texts, by their number in the book, and finds them through
// three-character pieces: an entry that contains a text holds each of the
// text's pieces, and an entry that a text contains has its key piece (one of
// its pieces, the one fewest other entries held when it came) among them. Character sets are left
// to the book's own comparison.
class TAddressIndex
{
public:
    // The next entry of the book, with its upper-cased text.
    void Add(std::string_view upperText);
    // The entry's text grew to a longer one that contains the old.
    void Grow(size_t entry, std::string_view upperText);
    // The numbers of the entries that contain the upper-cased text or are
    // contained in it, ascending.
    std::vector<size_t> Matches(std::string_view upperText) const;

private:
    using TPostings = std::unordered_map<uint32_t, std::vector<uint32_t>>;

    std::vector<std::string> texts;
    TPostings containing;               // the entries whose text holds the piece
    TPostings keyed;                    // the entries whose key piece it is
    std::vector<uint32_t> shortEntries; // texts too short to have a piece
};
