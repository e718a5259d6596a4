#include "PgpTestSupport.h"
#include "pgp/keys/Recipients.h"
#include "pgp/keys/TKeyRing.h"

#include <gtest/gtest.h>

TEST(KeyRing, UserIdsMatchOnlyAsWholeWords)
{
    const char* userId = "Pat Tester <pat@example.com>";
    struct
    {
        const char* text;
        bool matches;
    } cases[] = {
        {"<pat@example.com>", true},
        {"Pat", true},
        {"Tester", true},
        {"Pat Tester", true},
        {userId, true},
        {"Pa", false},
        {"at", false},
        {"pat@example.com", false},
        {"<at@example.com>", false},
        {"pat", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TKeyRing::MatchesUserId(userId, c.text), c.matches) << c.text;
    // A later occurrence can match where the first does not.
    EXPECT_TRUE(TKeyRing::MatchesUserId("Patricia Pat <p@x>", "Pat"));
}

TEST(KeyRing, TakesTheUidRecordsOfAColonListing)
{
    const std::string listing =
        "tru::1:1797140366:0:3:1:5\n"
        "pub:u:255:22:AFBEFA471BCF5FB7:1797140361:::u:::scESC:::::ed25519:::0:\n"
        "fpr:::::::::FDF68E319F4523A2464E8380AFBEFA471BCF5FB7:\n"
        "uid:u::::1797140361::F2E7::Pat Tester <pat@example.com>::::::::::0:\n"
        "uid:u::::1797140361::F2E8::J\\x3aR\\x3a M\xc3\xbcller <jr@example.com>::::::::::0:\n"
        "sub:u:255:18:175C0D40DABC50AC:1797140366::::::e:::::cv25519::\n"
        "uid:-";
    const TKeyRing ring(listing);
    ASSERT_EQ(ring.UserIds().size(), 2u);
    EXPECT_EQ(S(ring.UserIds()[0]), "Pat Tester <pat@example.com>");
    EXPECT_EQ(S(ring.UserIds()[1]), "J:R: M\xfcller <jr@example.com>");
    EXPECT_TRUE(ring.FindUserId("<jr@example.com>"));
    EXPECT_TRUE(ring.FindUserId("M\xfcller"));
    EXPECT_FALSE(ring.FindUserId("<nobody@example.com>"));
}

TEST(KeyRing, RecipientListsSplitIntoNamesAndAddresses)
{
    const auto list =
        SplitRecipients(" Pat Tester <pat@example.com>, jo@example.org (Jo) ,plain@example.net");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(S(list[0].name), "Pat Tester");
    EXPECT_EQ(S(list[0].address), "pat@example.com");
    EXPECT_EQ(S(list[1].name), "Jo");
    EXPECT_EQ(S(list[1].address), "jo@example.org");
    EXPECT_EQ(S(list[2].name), "");
    EXPECT_EQ(S(list[2].address), "plain@example.net");
    // An empty entry ends the list.
    EXPECT_EQ(SplitRecipients("a@b, ,c@d").size(), 1u);
    EXPECT_TRUE(SplitRecipients("  ").empty());
}
