#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Finds the address book entries whose texts can contain a text or be
// contained in it, so that adding the sender of every listed message does not
// compare it with every entry. It knows the entries by their number in the
// book and their upper-cased texts through three-character pieces: an entry
// that contains a text holds each of the text's pieces, and an entry that a
// text contains has its key piece (one of its pieces, the one fewest other
// entries had as key when it came) among them. The answer may hold entries
// that do not match after all; the book's own comparison decides.
class TAddressIndex
{
public:
    // The next entry of the book, with its upper-cased text.
    void Add(std::string_view upperText);
    // The entry's text grew to a longer one that contains the old.
    void Grow(size_t entry, std::string_view upperText);
    // The numbers of the entries that may match, ascending, each once.
    std::vector<size_t> Candidates(std::string_view upperText) const;

private:
    using TPostings = std::unordered_map<uint32_t, std::vector<uint32_t>>;

    void AddPieces(uint32_t entry, std::string_view upperText);

    size_t count = 0;
    TPostings containing;               // the entries whose text holds the piece
    TPostings keyed;                    // the entries whose key piece it is
    std::vector<uint32_t> shortEntries; // texts too short to have a piece
};
