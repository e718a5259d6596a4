#include "compose/addresses/TAddressIndex.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr size_t PieceLength = 3;

uint32_t Piece(std::string_view text, size_t at)
{
    return uint32_t(uint8_t(text[at])) << 16 | uint32_t(uint8_t(text[at + 1])) << 8 |
           uint32_t(uint8_t(text[at + 2]));
}

void Post(std::vector<uint32_t>& postings, uint32_t entry)
{
    if (postings.empty() || postings.back() != entry)
        postings.push_back(entry);
}

} // namespace

void TAddressIndex::Add(std::string_view upperText)
{
    const auto entry = uint32_t(texts.size());
    texts.emplace_back(upperText);
    if (upperText.size() < PieceLength) {
        shortEntries.push_back(entry);
        return;
    }
    // The key is the piece fewest entries held before: a text then finds in
    // the keyed lists of its pieces few entries beyond those it contains.
    uint32_t key = 0;
    size_t keyHolders = SIZE_MAX;
    for (size_t at = 0; at + PieceLength <= upperText.size(); ++at) {
        std::vector<uint32_t>& holders = containing[Piece(upperText, at)];
        if (holders.size() < keyHolders) {
            key = Piece(upperText, at);
            keyHolders = holders.size();
        }
        Post(holders, entry);
    }
    Post(keyed[key], entry);
}

void TAddressIndex::Grow(size_t entry, std::string_view upperText)
{
    // The old pieces, the key among them, stay true: the longer text
    // contains the shorter.
    texts[entry] = upperText;
    for (size_t at = 0; at + PieceLength <= upperText.size(); ++at)
        Post(containing[Piece(upperText, at)], uint32_t(entry));
}

std::vector<size_t> TAddressIndex::Matches(std::string_view upperText) const
{
    std::vector<size_t> found;
    if (upperText.size() < PieceLength) {
        // Too short to look up: any entry may contain it.
        for (size_t entry = 0; entry < texts.size(); ++entry)
            found.push_back(entry);
    } else {
        // Entries containing the text: those holding its rarest piece.
        const std::vector<uint32_t>* rarest = nullptr;
        for (size_t at = 0; at + PieceLength <= upperText.size(); ++at) {
            const auto posted = containing.find(Piece(upperText, at));
            if (posted == containing.end()) {
                rarest = nullptr;
                break;
            }
            if (!rarest || posted->second.size() < rarest->size())
                rarest = &posted->second;
        }
        if (rarest)
            found.insert(found.end(), rarest->begin(), rarest->end());
        // Entries contained in the text: those whose key piece it holds.
        for (size_t at = 0; at + PieceLength <= upperText.size(); ++at) {
            const auto posted = keyed.find(Piece(upperText, at));
            if (posted != keyed.end())
                found.insert(found.end(), posted->second.begin(), posted->second.end());
        }
        found.insert(found.end(), shortEntries.begin(), shortEntries.end());
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    std::erase_if(found, [&](size_t entry) {
        const std::string_view text = texts[entry];
        return text.find(upperText) == std::string_view::npos &&
               upperText.find(text) == std::string_view::npos;
    });
    return found;
}
