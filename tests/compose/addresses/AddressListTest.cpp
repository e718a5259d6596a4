/*
 * Tests TAddressList on lists typed by users. A table of good and bad lists gives either the
 * entries of each list or its bad entry. The test also checks that inputs holding only blanks,
 * commas or a comment are valid and empty. An alias function that knows one name shows that
 * aliases are replaced.
 */
#include "compose/addresses/AddressList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Copies the view's characters into a std::string so that EXPECT_EQ can compare and print them.
std::string S(const SubString& s)
{
    return std::string(s.Text(), s.Length());
}

// Any name other than "bob" gets an empty String, and the cases show such names, like "demo", kept
// as typed.
String Aliases(const SubString& name)
{
    return name == "bob" ? String("\"Bob Smith\" <bob@example.org>") : String();
}

} // namespace

// Lists as people type them: each good one gives its entries (aliases
// replaced, empty entries dropped), each bad one names the entry at fault.
TEST(TAddressListTest, ReadsAddressListsAndNamesTheBadEntry)
{
    struct Case
    {
        const char* text;
        std::vector<std::string> entries; // empty: the list is bad
        const char* badEntry;
    };
    const std::vector<Case> cases = {
        {"anna@example.org", {"anna@example.org"}, ""},
        {"  Anna Andersen <anna@example.org> ,bert@example.net",
         {"Anna Andersen <anna@example.org>", "bert@example.net"},
         ""},
        {"\"Andersen, Anna\" <anna@example.org>", {"\"Andersen, Anna\" <anna@example.org>"}, ""},
        {"anna@example.org (Anna, at work)", {"anna@example.org (Anna, at work)"}, ""},
        {"John Q. Public <jqp@example.com>", {"John Q. Public <jqp@example.com>"}, ""},
        {"Friends: anna@example.org, Bert <bert@example.net>;, carla@example.com",
         {"Friends: anna@example.org, Bert <bert@example.net>;", "carla@example.com"},
         ""},
        {"undisclosed-recipients:;", {"undisclosed-recipients:;"}, ""},
        {"=?UTF-8?Q?J=C3=BCrgen?= <j@example.de>", {"=?UTF-8?Q?J=C3=BCrgen?= <j@example.de>"}, ""},
        {"J\xC3\xBCrgen M\xC3\xBCller <j@example.de>",
         {"J\xC3\xBCrgen M\xC3\xBCller <j@example.de>"},
         ""},
        {"first.last@[192.0.2.1]", {"first.last@[192.0.2.1]"}, ""},
        {"\"odd local\"@example.org", {"\"odd local\"@example.org"}, ""},
        {"<@relay.example:anna@example.org>", {"<@relay.example:anna@example.org>"}, ""},
        {"demo", {"demo"}, ""},
        {"hub!demo", {"hub!demo"}, ""},
        {"bob, anna@example.org", {"\"Bob Smith\" <bob@example.org>", "anna@example.org"}, ""},
        {"a@example.org,, ,b@example.org", {"a@example.org", "b@example.org"}, ""},
        {"john doe at example,,@@bad", {}, "john doe at example"},
        {"anna@example.org, @@bad", {}, "@@bad"},
        {"anna@example.org bert@example.net", {}, "anna@example.org bert@example.net"},
        {"Anna <anna@example.org", {}, "Anna <anna@example.org"},
        {"\"Anna <anna@example.org>", {}, "\"Anna <anna@example.org>"},
        {"anna@", {}, "anna@"},
        {"anna@example..org", {}, "anna@example..org"},
        {"anna@example.org (unclosed", {}, "anna@example.org (unclosed"},
        {"Friends: anna@example.org", {}, "Friends: anna@example.org"},
        {"a.@example.org", {}, "a.@example.org"},
        {"Anna <anna@example.org> trailing", {}, "Anna <anna@example.org> trailing"},
    };
    for (const Case& c : cases) {
        const TAddressList list(c.text, Aliases);
        std::vector<std::string> entries;
        for (const String& entry : list.Entries())
            entries.push_back(S(entry));
        EXPECT_EQ(entries, c.entries) << c.text;
        // A list is valid exactly when it gives entries, so an empty expected vector marks a bad
        // list.
        EXPECT_EQ(list.IsValid(), c.entries.size() > 0) << c.text;
        EXPECT_EQ(S(list.BadEntry()), c.badEntry) << c.text;
    }
}

TEST(TAddressListTest, BlanksAndCommasAloneGiveNoEntries)
{
    // These inputs give no entries yet stay valid, unlike the bad cases in the table, where having
    // no entries means the list is invalid.
    for (const char* text : {"", "   ", " , ,", "(a comment only)"}) {
        const TAddressList list(text);
        EXPECT_TRUE(list.IsValid()) << text;
        EXPECT_TRUE(list.Entries().empty()) << text;
    }
    // Text() joins the entries with ", " and drops the blanks around them.
    EXPECT_EQ(S(TAddressList(" a@x.example ,b@y.example ").Text()), "a@x.example, b@y.example");
}
