/*
 * Tests TAddressBook. A sender is merged into the first entry with the same character set whose
 * upper-cased text covers it or is covered by it, and the entry keeps the longer form. A random
 * test checks the book against a plain walk over every entry. Further tests read an aliases file,
 * fill a recipient box, switch the edit character set when an entry is chosen, and order entries
 * with case ignored.
 */
#include "compose/addresses/TAddressBook.h"
#include "compose/addresses/TAddressBox.h"
#include "core/strings/AddressName.h"
#include "mime/codecs/EncodedWords.h"
#include "store/StoreTestSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using TEntries = std::vector<std::pair<std::string, std::string>>; // text, charset

// Lists each entry's display text and character set in book order, the form every test compares.
TEntries Entries(const TAddressBook& book)
{
    TEntries entries;
    for (size_t i = 0; i < book.Count(); ++i)
        entries.emplace_back(S(book.Entry(i).DisplayText()), S(book.Entry(i).EntryCharset()));
    return entries;
}

// Each call uses a new book, so cases never share entries.
TEntries Add(const std::vector<std::string>& texts)
{
    TAddressBook book;
    for (const std::string& text : texts)
        book.AddAddress(SubString(text.c_str()));
    return Entries(book);
}

struct TAddCase
{
    const char* what;
    std::vector<std::string> texts;
    TEntries expected;
};

// The senders of messages read, in the order they come, give the entries the
// Send window offers.
TEST(AddressBookTest, AddsEachAddressOnceInItsLongestForm)
{
    const TAddCase cases[] = {
        {"the same sender twice",
         {"Anna Berg <anna@example.org>", "Anna Berg <anna@example.org>"},
         {{"Anna Berg <anna@example.org>", ""}}},
        {"the address alone after the named form",
         {"Anna Berg <anna@example.org>", "ANNA@example.org"},
         {{"Anna Berg <anna@example.org>", ""}}},
        {"the named form replaces the bare address",
         {"anna@example.org", "Bert <bert@example.net>", "Anna Berg <anna@example.org>"},
         {{"Anna Berg <anna@example.org>", ""}, {"Bert <bert@example.net>", ""}}},
        {"a name in parentheses",
         {"anna@example.org (Anna Berg)"},
         {{"Anna Berg <anna@example.org>", ""}}},
        {"a quoted name keeps its quotes only where it needs them",
         {"\"Berg, Anna\" <anna@example.org>", "\"Bert\" <bert@example.net>"},
         {{"\"Berg, Anna\" <anna@example.org>", ""}, {"Bert <bert@example.net>", ""}}},
        {"a decoded name is one line, quoted when it needs it",
         {"=?UTF-8?Q?Mallory=0D=0ABcc:_spy@evil.example?= <m@evil.example>"},
         {{"\"Mallory  Bcc: spy@evil.example\" <m@evil.example>", "UTF-8"}}},
        {"two names for one address, neither containing the other",
         {"Anna <anna@example.org>", "A. Berg <anna@example.org>"},
         {{"Anna <anna@example.org>", ""}, {"A. Berg <anna@example.org>", ""}}},
        {"a name in a national character set is an entry of its own",
         {"Carla Gomez <carla@example.com>", "=?ISO-8859-2?Q?Carla_G=F3mez?= <carla@example.com>",
          "=?iso-8859-2?Q?Carla_G=F3mez?= <carla@example.com>"},
         {{"Carla Gomez <carla@example.com>", ""},
          {"Carla G\xF3mez <carla@example.com>", "ISO-8859-2"}}},
        {"only the first entry that covers an address grows",
         {"bob@example.org", "jim <jim@example.org>", "Jim <bob@example.org>"},
         {{"Jim <bob@example.org>", ""}, {"jim <jim@example.org>", ""}}},
    };
    for (const TAddCase& c : cases)
        EXPECT_EQ(Add(c.texts), c.expected) << c.what;
}

// The design's book, entry by entry: the first entry that covers a text wins.
TEntries AddLinearly(const std::vector<std::string>& texts)
{
    // This vector plays the book; each text is first put into entry form and then walked against
    // every entry.
    TEntries entries;
    for (const std::string& text : texts) {
        String name;
        String address;
        SplitAddress(SubString(text.c_str()), name, address);
        const String entryText = name.IsEmpty() ? address : name.Unquote() + " <" + address + ">";
        String decoded;
        String charset;
        // Encoded words are decoded here and give the character set, so a name in an ISO-8859-2
        // encoded word yields charset "ISO-8859-2".
        DecodeHeaderText(entryText, decoded, charset);
        // The comparison is on upper case, so letter case alone never keeps two entries apart.
        const std::string b = S(decoded.Upper());
        bool covered = false;
        for (auto& [entry, entryCharset] : entries) {
            // An entry in another character set is never compared, so a name in a national
            // character set gets an entry of its own.
            if (!(SubString(entryCharset.c_str()) == charset))
                continue;
            const std::string a = S(String(entry.c_str()).Upper());
            // The entry already holds the new text, so the entry is left as it is.
            if (a.find(b) != std::string::npos) {
                covered = true;
            } else if (b.find(a) != std::string::npos) {
                entry = S(decoded);
                covered = true;
            }
            // Only the first matching entry is touched. A later entry that would also match is
            // left alone.
            if (covered)
                break;
        }
        if (!covered)
            entries.emplace_back(S(decoded), S(charset));
    }
    return entries;
}

// The index that keeps adding fast must not change which entry covers a text:
// random texts built from a few overlapping pieces, short ones among them,
// give the entries the plain walk over the whole book gives.
TEST(AddressBookTest, FindsTheSameEntriesAsWalkingTheWholeBook)
{
    // The pieces overlap: "an" lies in "anna" and "@ex" in "@example.org", so texts often cover
    // one another. An empty name gives a bare address.
    const char* const names[] = {"", "Al", "al", "Anna", "Anna Berg", "Berg", "=?KOI8-R?Q?Anna?="};
    const char* const users[] = {"a", "an", "anna", "nna", "bob", "anna.berg", "b"};
    const char* const hosts[] = {"", "@x", "@example.org", "@ex", "@example.org.uk"};
    // A fixed seed makes every run draw the same 200 rounds of 30 texts.
    std::mt19937 random(22);
    auto pick = [&](const auto& list) {
        return std::string(list[random() % (sizeof list / sizeof list[0])]);
    };
    for (int round = 0; round < 200; ++round) {
        std::vector<std::string> texts;
        for (int n = 0; n < 30; ++n) {
            // In about one text in six, the address part is drawn from the names, giving texts
            // that are not addresses at all.
            const std::string address = random() % 6 ? pick(users) + pick(hosts) : pick(names);
            const std::string name = pick(names);
            // There are three forms: a bare address, a name before angle brackets, and a name in
            // parentheses after the address.
            texts.push_back(name.empty()   ? address
                            : random() % 2 ? name + " <" + address + ">"
                                           : address + " (" + name + ")");
        }
        // ASSERT stops at the first round that differs and names it.
        ASSERT_EQ(Add(texts), AddLinearly(texts)) << "round " << round;
    }
}

TEST(AddressBookTest, SameEntryNeedsTheSameCharacterSet)
{
    TAddressItem entry("Anna <anna@example.org>", "");
    EXPECT_TRUE(TAddressBook::SameEntry(entry, "anna@EXAMPLE.org"));
    EXPECT_FALSE(TAddressBook::SameEntry(entry, "=?ISO-8859-1?Q?anna?=@example.org"));
    // A text that adds a trailing comment still matches, and its longer text replaces the entry's
    // display text. SameEntry thus changes the entry it is given, as the next check shows.
    EXPECT_TRUE(TAddressBook::SameEntry(entry, "Anna <anna@example.org> (work)"));
    EXPECT_EQ(S(entry.DisplayText()), "Anna <anna@example.org> (work)");
}

class TAliasesTest : public TStoreTest
{
protected:
    // Rewrites the user's configuration with this Aliases setting and loads a new book from it.
    TEntries Load(const std::string& aliasesSetting)
    {
        Configure("Aliases=" + aliasesSetting + "\n");
        TAddressBook book;
        book.LoadAliases();
        return Entries(book);
    }
};

// An aliases line adds its quoted name and the address in angle brackets
// after it, when something (the alias name) comes first and it is no comment.
TEST_F(TAliasesTest, AddsTheLinesThatHaveANameAndAnAddress)
{
    WriteFile(dir / "home/aliases", "anna \"Anna Berg\" <anna@example.org>\r\n"
                                    "\"Quoted First\" <first@example.org>\n"
                                    "#c \"Commented\" <comment@example.org>\n"
                                    "  # \"Not Commented\" <blank@example.org>\n"
                                    "bert \"Bert\" has no address\n"
                                    "carl Carl <carl@example.org>\n"
                                    "   \n"
                                    "dora\t\"Dora Dietz\"   work <dora@example.net> (office)\n"
                                    "anna2 \"Anna Berg\" <anna@example.org>\n");
    // The "Quoted First" line has no alias name before it. The "carl" line has no quoted name, and
    // "anna2" repeats an entry already there. The Dora entry keeps everything from the quote up to
    // the angle brackets and loses the trailing comment.
    const TEntries expected = {{"Anna Berg <anna@example.org>", ""},
                               {"Not Commented <blank@example.org>", ""},
                               {"\"Dora Dietz\"   work <dora@example.net>", ""}};
    // The same file is named once through "~" for the home directory and once by its full path.
    EXPECT_EQ(Load("~/aliases"), expected);
    EXPECT_EQ(Load(dir / "home/aliases"), expected);
}

TEST_F(TAliasesTest, MissingSettingOrFileAddsNothingAndSaysNothing)
{
    EXPECT_TRUE(Load("").empty());
    EXPECT_TRUE(Load(dir / "home/none").empty());
    // Neither case shows a message box.
    EXPECT_TRUE(prompter.boxes.empty());
}

// The recipient box as the Send window gives it to the book.
class TRecordingBox : public TAddressBox
{
public:
    // Keeps a pointer to each entry with the text shown for it, in the order the book adds them.
    void AddEntry(TAddressItem& entry, const SubString& text) override
    {
        rows.emplace_back(&entry, S(text));
    }
    void SetEditCharset(const SubString& charset) override { editCharset = S(charset); }

    std::vector<std::pair<TAddressItem*, std::string>> rows;
    // "unset" tells a call that never came apart from one that set an empty character set.
    std::string editCharset = "unset";
};

TEST(AddressBookTest, FillsTheBoxAndSwitchesItToTheChosenEntrysCharacterSet)
{
    TAddressBook book;
    book.AddAddress("bert@example.net");
    book.AddAddress("=?KOI8-R?B?8MXU0g==?= <petr@example.ru>");
    TRecordingBox box;
    // FillCombo adds one row per entry, in book order, with the entry's display text.
    book.FillCombo(box);
    ASSERT_EQ(box.rows.size(), 2u);
    EXPECT_EQ(box.rows[0].second, "bert@example.net");
    EXPECT_EQ(box.rows[1].first, &book.Entry(1));
    EXPECT_EQ(box.rows[1].second, S(book.Entry(1).DisplayText()));

    String toCharset = "ISO-8859-1";
    // Choosing the KOI8-R entry sets both the box's edit charset and the message charset. Choosing
    // the plain entry then sets both to empty, not back to ISO-8859-1.
    TAddressBook::SelectEntry(*box.rows[1].first, box, toCharset);
    EXPECT_EQ(box.editCharset, "KOI8-R");
    EXPECT_EQ(S(toCharset), "KOI8-R");
    TAddressBook::SelectEntry(*box.rows[0].first, box, toCharset);
    EXPECT_EQ(box.editCharset, "");
    EXPECT_EQ(S(toCharset), "");
}

// The sorted boxes order their rows by text with letter case ignored; typing
// searches the same way.
TEST(AddressBookTest, EntriesOrderByTextIgnoringCase)
{
    const TAddressItem anna("anna <anna@example.org>", "");
    const TAddressItem bert("Bert <bert@example.net>", "");
    const TAddressItem annaUpper("ANNA <ANNA@EXAMPLE.ORG>", "");
    // These two texts start with the upper- and lower-case form of one Latin-1 letter, and the
    // equal comparison shows that case folding reaches beyond ASCII.
    const TAddressItem eve("\xC9ve <eve@example.org>", "");
    EXPECT_LT(anna.Compare(bert), 0);
    EXPECT_GT(bert.Compare(anna), 0);
    EXPECT_EQ(anna.Compare(annaUpper), 0);
    EXPECT_EQ(eve.CompareText("\xE9VE <EVE@example.org>"), 0);
    // CompareText gives the sign of the typed text against the entry: "ann" comes before "anna
    // <…>", and "b" comes after it.
    EXPECT_LT(anna.CompareText("ann"), 0);
    EXPECT_GT(anna.CompareText("b"), 0);
}

} // namespace
