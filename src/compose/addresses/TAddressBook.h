#pragma once

#include "compose/addresses/TAddressIndex.h"
#include "compose/addresses/TAddressItem.h"
#include "compose/addresses/TSeenTexts.h"
#include "core/strings/String.h"

#include <memory>
#include <vector>

class TAddressBox;

// The addresses offered when writing mail: those of the UUPC aliases file and
// the senders of the messages read, in the order they became known. It lives
// in memory only and is never written back.
class TAddressBook
{
public:
    TAddressBook() = default;
    TAddressBook(const TAddressBook&) = delete;
    TAddressBook& operator=(const TAddressBook&) = delete;

    // Adds the entries of the aliases file that the UUPC Aliases setting
    // names; a missing setting or file adds nothing and says nothing.
    void LoadAliases();
    // Adds an address as a header writes it ("Name <address>", "address
    // (Name)" or a bare address) unless an entry already covers it; a longer
    // form of an entry replaces the entry's text.
    void AddAddress(const SubString& text);
    // Whether the entry covers text: both decode to the same character set
    // and one contains the other, letter case ignored. When text is the
    // longer, it becomes the entry's text.
    static bool SameEntry(TAddressItem& entry, const SubString& text);

    // Gives the box one row per entry, in the book's order.
    void FillCombo(TAddressBox& box);
    // The user chose the entry in the box: the box's edit field takes the
    // entry's font and the message's charset field the entry's character set.
    static void SelectEntry(const TAddressItem& entry, TAddressBox& box, String& charsetField);

    // The entry text an alias name of the aliases file stands for (letter
    // case ignored); empty when the name is no alias.
    String AliasEntry(const SubString& name) const;

    size_t Count() const { return entries.size(); }
    const TAddressItem& Entry(size_t index) const { return *entries[index]; }

private:
    // SameEntry with the text already decoded.
    static bool SameEntry(TAddressItem& entry, const SubString& decoded, const SubString& charset);

    // Remembers the alias name that an aliases line gives its entry text.
    void AddAlias(const SubString& line, const SubString& text);

    std::vector<std::unique_ptr<TAddressItem>> entries;
    // Alias names and the entry texts they stand for, in the file's order.
    std::vector<std::pair<String, String>> aliases;
    TAddressIndex index;
    // Header texts already added: adding one again cannot change the book.
    TSeenTexts added;
};

// The program's address book.
TAddressBook& TheAddressBook();
