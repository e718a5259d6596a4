/*
 * Checks that a reply to all is addressed to the Reply-To address and copies the other recipients
 * into CC once each, and that address lists split only at commas outside quotes and comments.
 */
#include "ComposeTestSupport.h"

#include "compose/message/ReplyToAll.h"
#include "compose/message/TOutMsg.h"

namespace {

TEST_F(TComposeTest, AReplyToAllCopiesEveryOtherRecipientOnce)
{
    auto received =
        Received("From: Anna <anna@example.org>\r\nReply-To: anna@home.example\r\n"
                 "To: \"Body, Some\" <USER@kendra.example>, bob@example.org (Bob, the builder)\r\n"
                 "CC: Carl <carl@example.org>, Bob <bob@example.org>, anna@home.example\r\n"
                 "Subject: Lunch\r\n\r\nHi\r\n");
    const std::unique_ptr<TOutMsg> reply = NewReplyToAll(*received);
    EXPECT_EQ(S(reply->to), "anna@home.example");
    EXPECT_EQ(S(reply->cc), "bob@example.org (Bob, the builder), Carl <carl@example.org>");
    EXPECT_EQ(S(reply->GetCaption()), "Send Reply");
}

TEST_F(TComposeTest, AddressListsSplitOnlyBetweenAddresses)
{
    const struct
    {
        const char* field;
        std::vector<std::string> entries;
    } cases[] = {
        {"", {}},
        {"a@x", {"a@x"}},
        {" a@x , b@y ,, ", {"a@x", "b@y"}},
        {"\"Doe, Jo\" <jo@x>, c@z", {"\"Doe, Jo\" <jo@x>", "c@z"}},
        {"jo@x (Jo, Doe), <d@w>", {"jo@x (Jo, Doe)", "<d@w>"}},
    };
    // Doubled or trailing commas yield no empty entries, and spaces around each entry are trimmed.
    for (const auto& c : cases) {
        std::vector<std::string> entries;
        for (const String& entry : SplitAddressList(c.field))
            entries.push_back(S(entry));
        EXPECT_EQ(entries, c.entries) << c.field;
    }
}

} // namespace
