/*
 * Checks the key ring's reading of a GnuPG colon listing, its whole-word user id matching and the
 * splitting of recipient lists. TKeyRing is built straight from listing text, so no GnuPG home is
 * needed.
 */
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

// The sub key's fpr record is not taken as the key's, and the truncated last uid record adds
// nothing, so the second key keeps one user id.
TEST(KeyRing, TakesTheUidRecordsOfAColonListing)
{
    const std::string listing =
        "tru::1:1797140366:0:3:1:5\n"
        "pub:u:255:22:AFBEFA471BCF5FB7:1797140361:::u:::scESC:::::ed25519:::0:\n"
        "fpr:::::::::FDF68E319F4523A2464E8380AFBEFA471BCF5FB7:\n"
        "uid:u::::1797140361::F2E7::Pat Tester <pat@example.com>::::::::::0:\n"
        "uid:u::::1797140361::F2E8::J\\x3aR\\x3a M\xc3\xbcller <jr@example.com>::::::::::0:\n"
        "sub:u:255:18:175C0D40DABC50AC:1797140366::::::e:::::cv25519::\n"
        "fpr:::::::::9B1A0C2A1CE3E8E4F1B2C3D4175C0D40DABC50AC:\n"
        "pub:-:255:22:0123456789ABCDEF:1797140361:::-:::scESC:::::ed25519:::0:\n"
        "fpr:::::::::00112233445566778899AABBCCDDEEFF01234567:\n"
        "uid:-::::1797140361::F2E9::Sam\\x0aKey fingerprint\\x3a FAKE\xc2\x85 <s@x>::::::::::0:\n"
        "uid:-";
    const TKeyRing ring(listing);
    // Each primary key with its own fingerprint (not its subkey's) and user ids;
    // a control character cannot start a line of its own when a user id is shown.
    ASSERT_EQ(ring.Keys().size(), 2u);
    // Forty hex digits come back as ten space-separated groups of four.
    EXPECT_EQ(S(ring.Keys()[0].fingerprint), "FDF6 8E31 9F45 23A2 464E 8380 AFBE FA47 1BCF 5FB7");
    EXPECT_EQ(ring.Keys()[0].userIds.size(), 2u);
    EXPECT_EQ(S(ring.Keys()[1].fingerprint), "0011 2233 4455 6677 8899 AABB CCDD EEFF 0123 4567");
    ASSERT_EQ(ring.Keys()[1].userIds.size(), 1u);
    // Each line-breaking character becomes one space, hence the two spaces before <s@x>.
    EXPECT_EQ(S(ring.Keys()[1].userIds[0]), "Sam Key fingerprint: FAKE  <s@x>");
    ASSERT_EQ(ring.UserIds().size(), 3u);
    EXPECT_EQ(S(ring.UserIds()[0]), "Pat Tester <pat@example.com>");
    // Escaped colons come back as plain colons, and the listing's two-byte letter comes back as
    // the single byte that the searches below use.
    EXPECT_EQ(S(ring.UserIds()[1]), "J:R: M\xfcller <jr@example.com>");
    EXPECT_TRUE(ring.FindUserId("<jr@example.com>"));
    EXPECT_TRUE(ring.FindUserId("M\xfcller"));
    EXPECT_FALSE(ring.FindUserId("<nobody@example.com>"));
}

// Entries split at commas and are trimmed; "Name <address>" and "address (Name)" both yield a
// name, and a bare address yields an empty one.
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
    // Whitespace alone gives no entries at all.
    EXPECT_TRUE(SplitRecipients("  ").empty());
}
