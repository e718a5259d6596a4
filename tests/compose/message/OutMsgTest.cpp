/*
 * Tests how outgoing messages are built: reply subject numbering, the choice of content type and
 * transfer encoding from the body bytes, conversion to outgoing bytes, and the bodies and fields
 * of new mail, replies, forwards, resends and receipts. The message tests parse text through
 * Received and read the signature from home/sig.txt in the fixture directory. Individual tests
 * remove that file or rewrite it to change the expected body.
 */
#include "ComposeTestSupport.h"

#include "compose/message/TForwardMsg.h"
#include "compose/message/TReceiptMsg.h"
#include "compose/message/TReplyMsg.h"
#include "mime/codecs/EncodedWords.h"

#include <sstream>

namespace {

// Carries a numbered "Re(2):" subject and an existing References line, so the reply test can check
// both the numbering and the growth of the reference chain.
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
    // "Re(n): " counts up and letters inside the parentheses restart at 1; any other form that
    // begins with "Re" stays as it is, and anything else gets "Re: ".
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
    // The length cases show the limit: 998 characters before CR LF may still go out as 8bit, while
    // a 999-character line forces Quoted-Printable even when 8-bit sending is allowed.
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
        // UTF-8 is text in the smallest charset that holds it; the DOS rule
        // does not apply to it.
        {"caf\u00e9 \u00a1\r\n", false, TBodyClass::unicodeText, "Text/Plain; Charset=ISO-8859-1",
         "Quoted-Printable"},
        {"5 \u20ac\r\n", false, TBodyClass::unicodeText, "Text/Plain; Charset=UTF-8",
         "Quoted-Printable"},
        {"\u041f\u0440\u0438\u0432\u0435\u0442 \U0001F600\r\n", true, TBodyClass::unicodeText,
         "Text/Plain; Charset=UTF-8", "8bit"},
        {"\u00e9\x01", false, TBodyClass::nonText, "Application/Octet-Stream", "Base64"},
        // Lines too long to go out unencoded.
        {std::string(999, 'a'), false, TBodyClass::ascii, "Text/Plain; Charset=US-ASCII",
         "Quoted-Printable"},
        {std::string(998, 'a') + "\r\n\u00e9", true, TBodyClass::unicodeText,
         "Text/Plain; Charset=ISO-8859-1", "8bit"},
        {std::string(999, 'a') + "\u00e9", true, TBodyClass::unicodeText,
         "Text/Plain; Charset=ISO-8859-1", "Quoted-Printable"},
    };
    for (const Case& c : cases) {
        const TClassification kind = ClassifyText(c.text.data(), c.text.size(), c.send8Bit);
        EXPECT_EQ(kind.bodyClass, c.bodyClass) << c.text;
        EXPECT_EQ(S(kind.contentType), c.contentType) << c.text;
        EXPECT_EQ(S(kind.transferEncoding), c.encoding) << c.text;
        // The quotedPrintable flag must agree with the encoding name in every case.
        EXPECT_EQ(kind.quotedPrintable, c.encoding == "Quoted-Printable") << c.text;
    }
}

// What goes out is the text in its charset; DOS and Windows bytes are
// converted to it.
TEST(OutgoingBytes, AreTheTextInTheChosenCharset)
{
    const struct
    {
        std::string text;
        std::string bytes;
    } cases[] = {
        {"caf\u00e9", "caf\xe9"}, {"caf\x82", "caf\xe9"}, {"caf\xe9", "caf\xe9"},
        {"5 \u20ac", "5 \u20ac"}, {"plain", "plain"},
    };
    for (const auto& c : cases) {
        // Every case is classified without 8-bit sending before conversion, as a plain send would
        // do.
        const TClassification kind = ClassifyText(c.text.data(), c.text.size(), false);
        EXPECT_EQ(OutgoingBytes(c.text.data(), c.text.size(), kind), c.bytes) << c.text;
    }
}

TEST_F(TComposeTest, ANewMessageEndsInTheSignature)
{
    TOutMsg message;
    // The caret starts on the empty first line, the signature after a blank line.
    EXPECT_EQ(message.GetBodyText(), "\r\n\r\n-- \r\nSome Body\r\n");
    EXPECT_EQ(message.caretLine, 0u);
    EXPECT_EQ(message.GetKind(), OutKind::Mail);
    EXPECT_TRUE(message.pgpAllowed && message.offer8Bit);

    // With no signature file a new message is completely empty, without even the leading blank
    // lines.
    std::filesystem::remove(dir / "home/sig.txt");
    EXPECT_EQ(TOutMsg("anna@example.org").GetBodyText(), "");
}

// The signature file may be UTF-8 or Windows-1252; either becomes UTF-8.
TEST_F(TComposeTest, TheSignatureIsUtf8OrWindows1252)
{
    // The same signature is written once as UTF-8 and once as single bytes; both must give one
    // UTF-8 body, and the LF line ends become CR LF.
    for (const char* file : {"-- \nJ\u00fcrgen \u20ac\n", "-- \nJ\xfcrgen \x80\n"}) {
        WriteFile(dir / "home/sig.txt", file);
        EXPECT_EQ(TOutMsg().GetBodyText(), "\r\n\r\n-- \r\nJ\u00fcrgen \u20ac\r\n") << file;
    }
}

// A reply quotes the text in its own characters, whatever charset it came in.
TEST_F(TComposeTest, AReplyQuotesTheTextInItsOwnCharacters)
{
    const struct
    {
        const char* header;
        std::string body;
        const char* quoted;
    } cases[] = {
        {"Content-Type: text/plain; charset=KOI8-R", "\xf0\xd2\xc9\xd7\xc5\xd4",
         "> \u041f\u0440\u0438\u0432\u0435\u0442\r\n"},
        {"Content-Type: text/plain; charset=ISO-8859-7", "\xe3\xe5\xe9\xdc",
         "> \u03b3\u03b5\u03b9\u03ac\r\n"},
        {"Content-Type: text/plain; charset=ISO-8859-1",
         "Gr\xfc\xdf"
         "e",
         "> Gr\u00fc\u00dfe\r\n"},
        {"Content-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: quoted-printable",
         "=E4=BD=A0=E5=A5=BD", "> \u4f60\u597d\r\n"},
        {"X-Charset: CP850", "caf\x82", "> caf\u00e9\r\n"},
        {"X-Nothing: 1", "\u00e9t\u00e9", "> \u00e9t\u00e9\r\n"},
    };
    // With no signature file, the expected reply body ends right after the quote and one blank
    // line.
    std::filesystem::remove(dir / "home/sig.txt");
    for (const auto& c : cases) {
        // The last two cases carry no charset in a Content-Type header, yet the quote must still
        // come out in the right characters, so the body bytes alone decide the conversion.
        auto received = Received(std::string("From: Anna <anna@example.org>\r\nSubject: x\r\n"
                                             "MIME-Version: 1.0\r\n") +
                                 c.header + "\r\n\r\n" + c.body + "\r\n");
        // Without a Date header the attribution is only "Anna wrote:".
        EXPECT_EQ(TReplyMsg(*received).GetBodyText(),
                  "Anna wrote:\r\n" + std::string(c.quoted) + "\r\n")
            << c.header;
    }
}

TEST_F(TComposeTest, AReplyQuotesAndRefersToTheMessage)
{
    auto received = Received(Original);
    TReplyMsg reply(*received);
    EXPECT_EQ(S(reply.subject), "Re(3): Lunch");
    EXPECT_EQ(S(reply.to), "Anna <anna@example.org>");
    // The old References are kept and the replied message's Message-ID is added at the end.
    EXPECT_EQ(S(reply.references), "<lunch.1@example.org> <lunch.3@example.org>");
    EXPECT_EQ(S(reply.inReplyTo), "<lunch.3@example.org> from \"Anna <anna@example.org>\" at "
                                  "Mon, 07 Dec 2026 09:15:00 +0100");
    EXPECT_EQ(reply.GetBodyText(), "On Mon, 07 Dec 2026 09:15:00 +0100, Anna wrote:\r\n"
                                   "> Shall we meet at noon?\r\n> Anna\r\n"
                                   "\r\n"
                                   "\r\n-- \r\nSome Body\r\n");
    EXPECT_EQ(reply.caretLine, 3u); // the empty line below the quote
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
    // The received message has no Message-ID, so In-Reply-To stays empty while References is still
    // copied.
    EXPECT_TRUE(reply.inReplyTo.IsEmpty());
    // No autoinclude: no quote, the caret above the signature.
    EXPECT_EQ(reply.GetBodyText(), "\r\n\r\n-- \r\nSome Body\r\n");
    EXPECT_EQ(reply.caretLine, 0u);
}

// The line above the quote names the sender as the reader sees the name; the
// signature gets its separator line when the file has none; a setting turns
// the attribution off.
TEST_F(TComposeTest, AReplySaysWhoWroteTheQuote)
{
    struct Case
    {
        std::string header;
        std::string settings;
        std::string signature;
        std::string body;
    };
    const std::vector<Case> cases = {
        {"From: =?UTF-8?Q?Bj=C3=B6rn?= <b@example.org>\r\nDate: Tue, 08 Dec 2026 10:00:00 "
         "+0000\r\n",
         "", "Some Body\n",
         "On Tue, 08 Dec 2026 10:00:00 +0000, Bj\u00f6rn wrote:\r\n> Hi\r\n\r\n\r\n-- \r\nSome "
         "Body\r\n"},
        {"From: b@example.org\r\n", "", "", "b@example.org wrote:\r\n> Hi\r\n\r\n"},
        {"From: Bert <b@example.org>\r\nDate: Tue, 08 Dec 2026 10:00:00 +0000\r\n",
         "[Settings]\r\nReply attribution=No\r\n", "-- \nSome Body\n",
         "> Hi\r\n\r\n\r\n-- \r\nSome Body\r\n"},
    };
    for (const Case& c : cases) {
        // Settings and the signature file are replaced in each round, so no case depends on the
        // one before it.
        SetSettings(c.settings);
        WriteFile(dir / "home/sig.txt", c.signature);
        auto received = Received(c.header + "Subject: Hello\r\n\r\nHi\r\n");
        TReplyMsg reply(*received);
        EXPECT_EQ(reply.GetBodyText(), c.body) << c.header;
    }
}

TEST_F(TComposeTest, AForwardCarriesTheMessageAsAPart)
{
    auto received = Received("From: Anna <anna@example.org>\r\n\r\nHi\r\n");
    TForwardMsg forward(*received);
    // An empty subject still gets the "FWD: " prefix.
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
    // Decoding the description once must give the plain subject, showing the subject was encoded
    // only once when the part was written.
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
    // Building a TOutMsg from a received message copies its recipients, subject and text, and
    // Return-Receipt-To turns on wantReceipt.
    TOutMsg resend(*received);
    EXPECT_EQ(S(resend.to), "anna@example.org");
    EXPECT_EQ(S(resend.cc), "bert@example.net");
    EXPECT_EQ(S(resend.subject), "Report");
    EXPECT_TRUE(resend.wantReceipt);
    EXPECT_EQ(resend.GetBodyText(), "See the file.\r\n");
    ASSERT_EQ(resend.attachments.Count(), 1u);
    auto* file = static_cast<TAttachedFile*>(resend.attachments.ItemAt(0));
    // The attached part is decoded into a file of its own, which holds the three raw bytes.
    EXPECT_EQ(ReadFile(S(file->path)), std::string("\0\1\2", 3));
    const std::string path = S(file->path);
    // Clearing the attachments removes the copied file, as the next line checks.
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
    // The receipt text uses bare LF line ends and has no final line end, unlike the CR LF bodies
    // of the other messages.
    EXPECT_EQ(receipt.GetBodyText(), "Thank you for your message dated: Mon, 07 Dec 2026 09:15:00 "
                                     "+0100\nwith the subject: Lunch\n\nIt has now been viewed "
                                     "by Some Body.");
    // The content type is fixed at US-ASCII for the receipt.
    EXPECT_EQ(S(receipt.contentType), "Text/Plain; Charset=US-ASCII");
}

} // namespace
