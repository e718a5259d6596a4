/*
 * Keeps the in-memory address book, filled from the lines of the aliases file through LoadAliases
 * and from header texts through AddAddress. Each raw text first goes through the seen-texts set,
 * so an exact repeat costs one look-up. A new text is decoded, the index narrows the entries that
 * could contain it or be contained in it, and SameEntry decides. Entries and index grow together
 * in AddAddress, so index entry n is always entries[n].
 */
#include "compose/addresses/TAddressBook.h"

#include "compose/addresses/TAddressBox.h"
#include "core/strings/AddressName.h"
#include "mime/codecs/EncodedWords.h"
#include "platform/files/FileSystem.h"
#include "uupc/config/UupcConfiguration.h"

#include <sstream>
#include <vector>

namespace {

// Far more than any aliases file holds.
constexpr size_t MaxAliasesSize = 16 * 1024 * 1024;

// A view over the SubString's characters without copying; it is valid only while text lives.
std::string_view View(const SubString& text)
{
    return std::string_view(text.Text(), text.Length());
}

// "Name <address>" for an address with a name, otherwise the address alone.
// A name keeps its quotes when it needs them: chosen later as a recipient,
// "Engel, Erik" must stay one name and not become two addresses.
String EntryText(const SubString& text)
{
    String name;
    String address;
    SplitAddress(text, name, address);
    if (name.IsEmpty())
        return address;
    // A name typed as "\"Engel, Erik\"" is unquoted and, since it needs quoting, quoted again,
    // giving "\"Engel, Erik\" <erik@host>".
    const SubString unquoted = name.Unquote();
    return (NeedsQuotingAsName(unquoted) ? QuotedName(unquoted) : String(unquoted)) + " <" +
           address + ">";
}

String AliasesPath()
{
    const UupcConfiguration& configuration = TheUupcConfiguration();
    const String& aliases = configuration.Aliases();
    // "~/aliases" becomes the UUPC Home() followed by "/aliases".
    if (aliases.StartsWith("~"))
        return configuration.Home() + aliases.Mid(1);
    return aliases;
}

// The entry text of an aliases line: from the quoted name to the end of the
// address in angle brackets. Something (the alias name) must come before the
// name; empty when the line has not this shape.
SubString AliasText(const SubString& line)
{
    const int open = line.Find('"');
    // An open of 0 means the line starts with the quote and leaves no room for an alias name, so
    // it is refused like a line without a quote (-1).
    if (open <= 0)
        return SubString();
    const int close = line.Find("\"", unsigned(open) + 1);
    if (close < 0)
        return SubString();
    const int angle = line.Find("<", unsigned(close));
    if (angle < 0)
        return SubString();
    const int end = line.Find(">", unsigned(angle));
    if (end < 0)
        return SubString();
    // Example: the line ee "Erik Engel" <erik@host> gives "Erik Engel" <erik@host>, with the alias
    // name ee left out.
    return line.Range(open, end); // to the ">" inclusive
}

} // namespace

void TAddressBook::LoadAliases()
{
    const String path = AliasesPath();
    if (path.IsEmpty())
        return;
    std::vector<char> contents;
    // When ReadSmallFile fails, the book keeps what it had.
    if (!ReadSmallFile(path.CStr(), MaxAliasesSize, contents))
        return;
    std::istringstream in(std::string(contents.begin(), contents.end()));
    String line;
    while (ReadLine(in, line)) {
        if (line.StartsWith("#") || line.Trim().IsEmpty())
            continue;
        const SubString text = AliasText(line);
        if (!text.IsEmpty()) {
            // The entry joins the book like any header address, and its alias name is remembered
            // besides.
            AddAddress(text);
            AddAlias(line, text);
        }
    }
}

void TAddressBook::AddAlias(const SubString& line, const SubString& text)
{
    // AliasText already found a quote past position 0, so the cast never sees -1; a name holding a
    // blank or tab is dropped.
    const SubString name = line.Left(unsigned(line.Find('"'))).Trim();
    if (!name.IsEmpty() && name.Find(' ') < 0 && name.Find('\t') < 0)
        aliases.emplace_back(String(name), String(text));
}

String TAddressBook::AliasEntry(const SubString& name) const
{
    // A scan in file order, so with a name given twice, the first line wins.
    for (const auto& [alias, text] : aliases) {
        if (alias == name)
            return text;
    }
    return String();
}

void TAddressBook::AddAddress(const SubString& text)
{
    // An exact repeat of the raw text stops here, before any decoding.
    if (!added.Insert(View(text)))
        return;
    String decoded;
    String charset;
    DecodeAddressText(EntryText(text), decoded, charset);
    const String upper = decoded.Upper();
    // Candidates come in ascending order, so older entries are tried first, and the first one that
    // SameEntry accepts ends the search.
    for (const size_t candidate : index.Matches(View(upper))) {
        TAddressItem& entry = *entries[candidate];
        const unsigned before = entry.displayText.Length();
        if (SameEntry(entry, decoded, charset)) {
            // When SameEntry swapped in a longer text, the index must learn its new pieces, or
            // later look-ups by them would miss the entry.
            if (entry.displayText.Length() != before)
                index.Grow(candidate, View(upper));
            return;
        }
    }
    entries.push_back(std::make_unique<TAddressItem>(decoded, charset));
    index.Add(View(upper));
}

bool TAddressBook::SameEntry(TAddressItem& entry, const SubString& text)
{
    String decoded;
    String charset;
    DecodeAddressText(text, decoded, charset);
    return SameEntry(entry, decoded, charset);
}

bool TAddressBook::SameEntry(TAddressItem& entry, const SubString& decoded,
                             const SubString& charset)
{
    // Entries in different character sets never merge, even when their texts are equal.
    if (charset != entry.entryCharset)
        return false;
    const String entryUpper = entry.displayText.Upper();
    const String textUpper = decoded.Upper();
    // Example: the entry "ERIK@HOST" is contained in "ERIK ENGEL <ERIK@HOST>", so the second
    // branch makes the longer text the entry's.
    if (View(entryUpper).find(View(textUpper)) != std::string_view::npos)
        return true;
    if (View(textUpper).find(View(entryUpper)) != std::string_view::npos) {
        entry.displayText = decoded;
        return true;
    }
    return false;
}

void TAddressBook::FillCombo(TAddressBox& box)
{
    // The box sorts the rows itself and holds the items without owning them, so the book must
    // outlive the box's rows.
    for (const auto& entry : entries)
        box.AddEntry(*entry, entry->displayText);
}

void TAddressBook::SelectEntry(const TAddressItem& entry, TAddressBox& box, String& charsetField)
{
    box.SetEditCharset(entry.entryCharset);
    charsetField = entry.entryCharset;
}

TAddressBook& TheAddressBook()
{
    // Built on the first call and kept until the program ends.
    static TAddressBook book;
    return book;
}
