#include "ComposeTestSupport.h"

#include "compose/message/TForwardMsg.h"
#include "compose/message/TReceiptMsg.h"
#include "compose/message/TReplyMsg.h"
#include "mime/codecs/EncodedWords.h"

#include <sstream>

namespace {

const std::string Original = "From: Anna <anna@example.org>\r\n"
                             "To: user@kendra.example\r\n"
                             "Subject: Re(2): Lunch\r\n"
                             "Date: Mon, 07 Dec 2026 09:15:00 +0100\r\n"
                             "Message-ID: <lunch.3@example.org>\r\n"
                             "References: <lunch.1@example.org>\r\n"
                             "\r\n"
                             "Shall we meet at noon?\r\n"
                             "Anna\r\n";

TEST(ReplySubject, FollowsTheNumberingRule)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Re(2): Lunch", "Re(3): Lunch"},
        {"Re(9): x", "Re(10): x"},
        {"re(x): y", "Re(1): y"},
        {"Re(2) x", "Re(2) x"},
        {"Re:x", "Re:x"},
        {"RE: Lunch", "RE: Lunch"},
        {"Lunch", "Re: Lunch"},
        {"", "Re: "},
        {"Re(", "Re("},
    };
    for (const auto& [subject, reply] : cases)
        EXPECT_EQ(S(ReplySubject(subject.c_str())), reply) << subject;
}

TEST(ClassifyText, ChoosesTypeAndEncodingByTheBytes)
{
    struct Case
    {
        std::string text;
        bool send8Bit;
        TBodyClass bodyClass;
        std::string contentType;
        std::string encoding;
    };
    const std::vector<Case> cases = {
        {"plain\r\ntext\r\n", false, TBodyClass::ascii, "Text/Plain; Charset=US-ASCII", "7bit"},
        {"trailing \r\n", false, TBodyClass::ascii, "Text/Plain; Charset=US-ASCII",
         "Quoted-Printable"},
        {"caf\xe9\r\n", false, TBodyClass::ansiText, "Text/Plain; Charset=ISO-8859-1",
         "Quoted-Printable"},
        {"caf\xe9\r\n", true, TBodyClass::ansiText, "Text/Plain; Charset=ISO-8859-1", "8bit"},
        {"caf\x82\r\n", false, TBodyClass::dosText, "Text/Plain; Charset=ISO-8859-1",
         "Quoted-Printable"},
        {"\x82 and \xe9", false, TBodyClass::nonText, "Application/Octet-Stream", "Base64"},
        {"\xb0", false, TBodyClass::nonText, "Application/Octet-Stream", "Base64"},
        {std::string("a\0b", 3), false, TBodyClass::nonText, "Application/Octet-Stream", "Base64"},
        {"-----begin pgp public key block-----\r\n\xb0", false, TBodyClass::pgpKeys,
         "Application/PGP-Keys", "7bit"},
    };
    for (const Case& c : cases) {
        const TClassification kind = ClassifyText(c.text.data(), c.text.size(), c.send8Bit);
        EXPECT_EQ(kind.bodyClass, c.bodyClass) << c.text;
        EXPECT_EQ(S(kind.contentType), c.contentType) << c.text;
        EXPECT_EQ(S(kind.transferEncoding), c.encoding) << c.text;
        EXPECT_EQ(kind.quotedPrintable, c.encoding == "Quoted-Printable") << c.text;
    }
}

TEST_F(TComposeTest, ANewMessageEndsInTheSignature)
{
    TOutMsg message;
    EXPECT_EQ(message.GetBodyText(), "-- \r\nSome Body\r\n");
    EXPECT_EQ(message.GetKind(), OutKind::Mail);
    EXPECT_TRUE(message.pgpAllowed && message.offer8Bit);

    std::filesystem::remove(dir / "home/sig.txt");
    EXPECT_EQ(TOutMsg("anna@example.org").GetBodyText(), "");
}

TEST_F(TComposeTest, AReplyQuotesAndRefersToTheMessage)
{
    auto received = Received(Original);
    TReplyMsg reply(*received);
    EXPECT_EQ(S(reply.subject), "Re(3): Lunch");
    EXPECT_EQ(S(reply.to), "Anna <anna@example.org>");
    EXPECT_EQ(S(reply.references), "<lunch.1@example.org> <lunch.3@example.org>");
    EXPECT_EQ(S(reply.inReplyTo), "<lunch.3@example.org> from \"Anna <anna@example.org>\" at "
                                  "Mon, 07 Dec 2026 09:15:00 +0100");
    EXPECT_EQ(reply.GetBodyText(), "> Shall we meet at noon?\r\n> Anna\r\n-- \r\nSome Body\r\n");
    EXPECT_EQ(reply.GetKind(), OutKind::Reply);
    EXPECT_EQ(S(reply.GetCaption()), "Send Reply");
}

TEST_F(TComposeTest, AReplyGoesToReplyToAndKeepsReferencesWithoutMessageId)
{
    auto received = Received("From: Anna <anna@example.org>\r\nReply-To: list@example.org\r\n"
                             "References: <a@b>\r\nSubject: Lunch\r\n\r\nHi\r\n");
    Configure("", "");
    TReplyMsg reply(*received);
    EXPECT_EQ(S(reply.to), "list@example.org");
    EXPECT_EQ(S(reply.references), "<a@b>");
    EXPECT_TRUE(reply.inReplyTo.IsEmpty());
    EXPECT_EQ(reply.GetBodyText(), "-- \r\nSome Body\r\n"); // no autoinclude: no quote
}

TEST_F(TComposeTest, AForwardCarriesTheMessageAsAPart)
{
    auto received = Received("From: Anna <anna@example.org>\r\n\r\nHi\r\n");
    TForwardMsg forward(*received);
    EXPECT_EQ(S(forward.subject), "FWD: ");
    EXPECT_FALSE(forward.offer8Bit);
    ASSERT_EQ(forward.attachments.Count(), 1u);
    const TAttachment* part = forward.attachments.ItemAt(0);
    EXPECT_EQ(S(part->contentType), "Message/RFC822");
    EXPECT_EQ(S(part->disposition), "Inline");
}

TEST_F(TComposeTest, AForwardedMessagePartIsDescribedByItsSubjectEncodedOnce)
{
    auto received = Received("From: Anna <anna@example.org>\r\n"
                             "Subject: =?ISO-8859-1?Q?Gr=FC=DFe?=\r\n\r\nHi\r\n");
    TForwardMsg forward(*received);
    ASSERT_EQ(forward.attachments.Count(), 1u);
    std::ostringstream part;
    forward.attachments.ItemAt(0)->Write(part);
    const std::string description = Field(part.str(), "Content-Description");
    EXPECT_EQ(S(HeaderTextToUtf8(String(description.c_str()))), "Grüße") << description;
}

TEST_F(TComposeTest, AResendTakesTextFieldsAndParts)
{
    auto received = Received(
        "From: Some Body <user@kendra.example>\r\nTo: anna@example.org\r\nCC: bert@example.net\r\n"
        "Subject: Report\r\nReturn-Receipt-To: user@kendra.example\r\nMIME-Version: 1.0\r\n"
        "Content-Type: multipart/mixed; boundary=b\r\n\r\n--b\r\n\r\nSee the file.\r\n"
        "--b\r\nContent-Type: application/octet-stream\r\nContent-Transfer-Encoding: base64\r\n"
        "Content-Description: data\r\n\r\nAAEC\r\n--b--\r\n");
    TOutMsg resend(*received);
    EXPECT_EQ(S(resend.to), "anna@example.org");
    EXPECT_EQ(S(resend.cc), "bert@example.net");
    EXPECT_EQ(S(resend.subject), "Report");
    EXPECT_TRUE(resend.wantReceipt);
    EXPECT_EQ(resend.GetBodyText(), "See the file.\r\n");
    ASSERT_EQ(resend.attachments.Count(), 1u);
    auto* file = static_cast<TAttachedFile*>(resend.attachments.ItemAt(0));
    EXPECT_EQ(ReadFile(S(file->path)), std::string("\0\1\2", 3));
    const std::string path = S(file->path);
    resend.attachments.Clear();
    EXPECT_FALSE(std::filesystem::exists(path)); // the copy goes with the attachment
}

TEST_F(TComposeTest, AReceiptThanksInOneTextWithBareLineEnds)
{
    auto received = Received("From: Anna <anna@example.org>\r\nSubject: Lunch\r\n"
                             "Date: Mon, 07 Dec 2026 09:15:00 +0100\r\n"
                             "Message-ID: <lunch.3@example.org>\r\n"
                             "Return-Receipt-To: anna@example.org\r\n\r\nHi\r\n");
    TReceiptMsg receipt(*received);
    EXPECT_EQ(S(receipt.subject), "Received: Lunch");
    EXPECT_EQ(S(receipt.to), "anna@example.org");
    EXPECT_EQ(S(receipt.references), "<lunch.3@example.org>");
    EXPECT_FALSE(receipt.pgpAllowed);
    EXPECT_EQ(receipt.GetBodyText(), "Thank you for your message dated: Mon, 07 Dec 2026 09:15:00 "
                                     "+0100\nwith the subject: Lunch\n\nIt has now been viewed "
                                     "by Some Body.");
    EXPECT_EQ(S(receipt.contentType), "Text/Plain; Charset=US-ASCII");
}

} // namespace
