/*
 * Tests the building of outgoing mail. It covers header folding, Date text in several zones, and
 * whole outgoing files for plain, multipart and reply messages. Signing or encrypting without PGP
 * is refused, and so is a file that cannot be written whole. Large messages are split into
 * Message/Partial pieces that join back, partial ids are unique, and drafts are written. Fixture
 * tests run in TComposeTest's set-up and read the file that AssembleOutgoingFile wrote.
 */
#include "ComposeTestSupport.h"

#include "compose/assembly/HeaderBlock.h"
#include "compose/assembly/MessageSplitter.h"
#include "compose/assembly/OutgoingFile.h"
#include "compose/message/TReplyMsg.h"
#include "mime/entities/TMultiPartSet.h"
#include "platform/files/TempFiles.h"

#include <csignal>
#include <regex>
#include <sys/resource.h>

namespace {

TEST(Fold, BreaksAfterCommasAndBlanksWithinTheLine)
{
    const std::string to = "anna.andersen@example.org, bert.brown@example.net,"
                           "carla.gomez@example.com, dora@example.org";
    // The break falls after the comma that keeps the first line within length, and the next line
    // starts with a tab.
    EXPECT_EQ(S(Fold(to.c_str(), 4)), "anna.andersen@example.org, bert.brown@example.net,\r\n"
                                      "\tcarla.gomez@example.com, dora@example.org");
    const std::string word(100, 'x');
    // A word with no blank or comma is never broken, however long it is.
    EXPECT_EQ(S(Fold(word.c_str(), 4)), word);
    // The blanks around the text are dropped.
    EXPECT_EQ(S(Fold("  short  ", 9)), "short");
    const std::string words = "a " + std::string(90, 'y') + " b";
    // A 90-character word cannot share a line, so it stands alone, with "a" and "b" on lines of
    // their own.
    EXPECT_EQ(S(Fold(words.c_str(), 9)), "a\r\n\t" + std::string(90, 'y') + "\r\n\tb");
}

// The offset is the zone's for that instant, summer or winter.
TEST(OutgoingDateText, UsesEnglishNamesAndTheZonesOffsetOfTheDay)
{
    const TTime december = 1796641200; // 2026-12-07 11:00:00 UTC, a Monday
    const TTime july = 1783681200;     // 2026-07-10 11:00:00 UTC, a Friday
    const struct
    {
        const char* tz;
        TTime t;
        const char* text;
    } cases[] = {
        {"Asia/Kolkata", december, "Mon, 07 Dec 2026 16:30:00 +0530"},
        {"EST5", december, "Mon, 07 Dec 2026 06:00:00 -0500"},
        {"EST5EDT", december, "Mon, 07 Dec 2026 06:00:00 -0500"},
        {"EST5EDT", july, "Fri, 10 Jul 2026 07:00:00 -0400"},
        {"Europe/Berlin", december, "Mon, 07 Dec 2026 12:00:00 +0100"},
        {"Europe/Berlin", july, "Fri, 10 Jul 2026 13:00:00 +0200"},
        {"Australia/Lord_Howe", july, "Fri, 10 Jul 2026 21:30:00 +1030"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tz);
        // The zone applies only for this case and is put back when the case ends.
        const TScopedZone zone(c.tz);
        // Day and month names stay English. The Kolkata and Lord Howe cases show half-hour
        // offsets.
        EXPECT_EQ(S(OutgoingDateText(c.t)), c.text);
    }
}

class TAssemblyTest : public TComposeTest
{
protected:
    // The outgoing file of the message as Send writes it.
    std::string Assemble(TOutMsg& message)
    {
        String path;
        // On any other result the test fails, but the file is still read so that the text shows in
        // the failure.
        EXPECT_EQ(AssembleOutgoingFile(message, path), SendResult::HandedOver);
        const std::string text = ReadFile(S(path));
        // The file is removed after reading, so a test leaves no outgoing file behind.
        std::remove(path.CStr());
        return text;
    }
};

TEST_F(TAssemblyTest, APlainMessageHasItsHeaderBlockInOrder)
{
    Configure("Organization=Kendra\nReplyTo=replies@kendra.example\n");
    // The settings ask for ISO-8859-1, which the subject's encoded word uses. The body is pure
    // ASCII and is still labelled US-ASCII.
    SetSettings("[Settings]\r\nCharacterSet=ISO-8859-1\r\n");
    TOutMsg message("Anna <anna@example.org>");
    message.subject = "Gr\xfc\xdf"
                      "e";
    message.wantReceipt = true;
    message.SetBody("Hello \r\n");
    const std::string text = Assemble(message);
    // The regex fixes the field order: Return-Receipt-To comes from wantReceipt, and the Date
    // comes after the user's fields. The body's trailing blank becomes "=20" under
    // quoted-printable.
    const std::regex layout(
        "From: Some Body <user@kendra\\.example>\r\n"
        "To: Anna <anna@example\\.org>\r\n"
        "Subject: =\\?ISO-8859-1\\?B\\?R3L832U=\\?=\r\n"
        "Organization: Kendra\r\n"
        "Reply-To: replies@kendra\\.example\r\n"
        "Return-Receipt-To: Some Body <user@kendra\\.example>\r\n"
        "Date: [A-Z][a-z]{2}, \\d\\d [A-Z][a-z]{2} \\d{4} \\d\\d:\\d\\d:\\d\\d [-+]\\d{4}\r\n"
        "X-Mailer: Vormel\r\n"
        "MIME-Version: 1\\.0\r\n"
        "Content-Type: Text/Plain; Charset=US-ASCII\r\n"
        "Content-Transfer-Encoding: Quoted-Printable\r\n"
        "\r\n"
        "Hello=20\n");
    EXPECT_TRUE(std::regex_match(text, layout)) << text;
}

TEST_F(TAssemblyTest, FileSentAddsABlindCopyUnlessTheUserIsARecipient)
{
    Configure("FileSent=sent\n");
    TOutMsg message("anna@example.org");
    message.SetBody("x\r\n");
    // With FileSent set, the user's own address goes into a BCC field.
    EXPECT_EQ(Field(Assemble(message), "BCC"), "Some Body <user@kendra.example>");
    TOutMsg own("anna@example.org");
    own.cc = "user@kendra.example";
    own.SetBody("x\r\n");
    // Once the user is already a CC recipient, no BCC is added.
    EXPECT_EQ(Field(Assemble(own), "BCC"), "");
}

TEST_F(TAssemblyTest, AttachmentsFollowTheTextInAMixedMultipart)
{
    WriteFile(dir / "notes.txt", "line one\nline two \n");
    // The byte string holds NUL bytes, so its length is given to keep all ten bytes.
    WriteFile(dir / "picture.gif", std::string("GIF89a\0\1\2\3", 10));
    TOutMsg message("anna@example.org");
    message.SetBody("See the files.\r\n");
    message.attachments.AddTail(new TAttachedFile((dir / "notes.txt").c_str(), false));
    message.attachments.AddTail(new TAttachedFile((dir / "picture.gif").c_str(), false));
    const std::string text = Assemble(message);
    std::smatch boundary;
    // The boundary is random, so it is captured and used to build the expected body.
    ASSERT_TRUE(std::regex_search(text, boundary,
                                  std::regex("Content-Type: Multipart/Mixed; "
                                             "Boundary=\"(=_[0-9a-f]+)\"\r\n\r\n--")));
    const std::string b = boundary[1];
    // The typed text stays 7bit, the notes get quoted-printable because of their trailing blank,
    // and the GIF gets Base64. Each attachment carries its FileName.
    const std::string expectedBody =
        "--" + b +
        "\r\nContent-Type: Text/Plain; Charset=US-ASCII\r\nContent-Transfer-Encoding: 7bit\r\n\r\n"
        "See the files.\r\n\r\n--" +
        b +
        "\r\nContent-Type: Text/Plain; Charset=US-ASCII\r\n"
        "Content-Disposition: Attachment; FileName=notes.txt\r\n"
        "Content-Transfer-Encoding: Quoted-Printable\r\n\r\nline one\r\nline two=20\n\r\n--" +
        b +
        "\r\nContent-Type: Image/GIF\r\nContent-Disposition: Attachment; FileName=picture.gif\r\n"
        "Content-Transfer-Encoding: Base64\r\n\r\nR0lGODlhAAECAw==\n\n\r\n--" +
        b + "--\r\n";
    // The comparison runs from the first boundary line to the end of the file.
    EXPECT_EQ(text.substr(text.find("--" + b + "\r\n")), expectedBody);

    // The program's own reader finds the three parts again.
    WriteFile(dir / "sent", text);
    TRFC822Msg sent((dir / "sent").c_str());
    // The written file is read back by the program's own message reader to check that the parts
    // can be found.
    sent.Reload();
    ASSERT_TRUE(sent.CreateBody());
    EXPECT_EQ(static_cast<TMultiPartSet*>(sent.Body())->Parts().size(), 3u);
}

TEST_F(TAssemblyTest, AReplyEndsItsHeaderWithInReplyTo)
{
    auto received = Received("From: Anna <anna@example.org>\r\nSubject: Lunch\r\n"
                             "Message-ID: <l@x>\r\n\r\nHi\r\n");
    TReplyMsg reply(*received);
    reply.SetBody(reply.GetBodyText());
    const std::string header = HeaderOf(Assemble(reply));
    // References and In-Reply-To both carry the received Message-ID, and In-Reply-To also names
    // the original sender.
    EXPECT_NE(header.find("References: <l@x>\r\nX-Mailer: Vormel\r\nMIME-Version: 1.0\r\n"
                          "In-Reply-To: <l@x> from \"Anna <anna@example.org>\"\r\n"),
              std::string::npos)
        << header;
}

TEST_F(TAssemblyTest, WithoutPgpSigningAndEncryptingAreRefused)
{
    // Signing alone and encrypting alone are each refused, since the fixture points PGPPATH at a
    // directory that does not exist.
    for (bool encrypt : {false, true}) {
        TOutMsg message("anna@example.org");
        message.sign = !encrypt;
        message.encrypt = encrypt;
        String path;
        EXPECT_EQ(AssembleOutgoingFile(message, path), SendResult::NotHandedOver);
        EXPECT_TRUE(path.IsEmpty());
    }
    // Each refusal shows one box.
    ASSERT_EQ(prompter.boxes.size(), 2u);
    EXPECT_EQ(prompter.boxes[0].caption, "Send Error");
}

// A file the disk cut short is never handed on: here a file size limit cuts it.
TEST_F(TAssemblyTest, AnOutgoingFileThatCannotBeWrittenWholeIsRefused)
{
    TOutMsg message("anna@example.org");
    message.SetBody(std::string(8192, 'x') + "\r\n");
    // SIGXFSZ is ignored so that passing the size limit makes the write fail instead of ending the
    // test process.
    const auto ignored = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit limited = saved;
    // The 1024-byte limit lies well under the 8 KB body, so the file is cut short.
    limited.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    String path;
    const int result = AssembleOutgoingFile(message, path);
    // The limit and the signal handler are restored before any check, so nothing after this runs
    // under them.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, ignored);
    EXPECT_EQ(result, SendResult::NotHandedOver);
    EXPECT_TRUE(path.IsEmpty());
    // No cut-short file whose name holds "tobesent" stays in the temp directory, and the one box
    // names that file.
    for (const auto& entry : std::filesystem::directory_iterator(S(TempDirectory())))
        EXPECT_EQ(entry.path().filename().string().find("tobesent"), std::string::npos);
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_NE(prompter.boxes[0].text.find("tobesent"), std::string::npos);
}

TEST_F(TAssemblyTest, AMessageUpToTheLimitGoesWhole)
{
    // 2 kB is 2048 bytes: a 2048-byte file goes in one piece, and a 2049-byte file goes in three.
    SetSettings("[Settings]\r\nMax Send Msg kB=2\r\n");
    for (size_t size : {size_t(2048), size_t(2049)}) {
        const std::string path = dir / "out";
        // "Subject: s\r\n\r\n" is 14 bytes, so the file is exactly size bytes long.
        WriteFile(path, "Subject: s\r\n\r\n" + std::string(size - 14, 'x'));
        TCapturingMsg<TOutMsg> message;
        EXPECT_EQ(SplitAndSubmit(message, path.c_str()), SendResult::HandedOver);
        EXPECT_EQ(message.submitted.size(), size == 2048 ? 1u : 3u) << size;
        // In both cases the file handed in is removed.
        EXPECT_FALSE(std::filesystem::exists(path));
    }
    SetSettings("[Settings]\r\nMax Send Msg kB=1\r\n");
    // A setting of 1 still gives 2048 bytes, so the limit never goes below 2 kB.
    EXPECT_EQ(MaxSendBytes(), 2048);
}

TEST_F(TAssemblyTest, ALargeMessageGoesInPartsThatJoinBackIntoIt)
{
    TCapturingMsg<TOutMsg> message;
    message.to = "Anna Andersen <anna@example.org>, Bert Brown <bert@example.net>, "
                 "Carla Gomez <carla@example.com>";
    message.subject = "Big";
    std::string body;
    // Lines are added until the body reaches 150 kB, which the test expects to go in three parts.
    for (int i = 0; body.size() < 150 * 1024; ++i)
        body += "Line " + std::to_string(i) + " of the long report.\r\n";
    message.SetBody(body);
    String path;
    ASSERT_EQ(AssembleOutgoingFile(message, path), SendResult::HandedOver);
    const std::string whole = ReadFile(S(path));
    ASSERT_EQ(SplitAndSubmit(message, path), SendResult::HandedOver);
    ASSERT_EQ(message.submitted.size(), 3u);

    std::string joined;
    std::string id;
    for (size_t n = 1; n <= 3; ++n) {
        const std::string& part = message.submitted[n - 1];
        SCOPED_TRACE(n);
        // Every part's Subject gets "(part n of 3)", and To is folded the same way in each part.
        EXPECT_EQ(Field(part, "Subject"), "Big (part " + std::to_string(n) + " of 3)");
        EXPECT_EQ(Field(part, "To"), "Anna Andersen <anna@example.org>, Bert Brown "
                                     "<bert@example.net>, Carla\n\tGomez <carla@example.com>");
        // The outer header of each part carries no transfer encoding.
        EXPECT_EQ(Field(part, "Content-Transfer-Encoding"), "");
        std::smatch partial;
        ASSERT_TRUE(std::regex_search(
            part, partial,
            std::regex("Content-Type: Message/Partial; number=" + std::to_string(n) +
                       "; total=3;\r\n {14}id=(\"[0-9a-f.]+@kendra\\.example\")\r\n\r\n")));
        if (n == 1)
            id = partial[1];
        // Every part carries the id of the first part.
        EXPECT_EQ(partial[1], id);
        // The text after each partial header is appended in part order.
        joined += part.substr(size_t(partial.position(0) + partial.length(0)));
    }
    // The enclosed header keeps what describes the content; the rest of the
    // message follows unchanged.
    const std::string inner = "Subject: Big\r\nMIME-Version: 1.0\r\n"
                              "Content-Type: Text/Plain; Charset=US-ASCII\r\n"
                              "Content-Transfer-Encoding: 7bit\r\n\r\n";
    // The joined text is an inner header with Subject and the content fields, followed by the
    // original body unchanged.
    EXPECT_EQ(joined, inner + whole.substr(whole.find("\r\n\r\n") + 4));
}

TEST(PartialIds, AreUniqueWithinOneSecond)
{
    // Two ids made one right after the other still differ.
    EXPECT_NE(S(NewPartialId("kendra.example")), S(NewPartialId("kendra.example")));
}

TEST_F(TAssemblyTest, ADraftKeepsEncryptionButNotPgpWork)
{
    WriteFile(dir / "notes.txt", "n\r\n");
    TOutMsg message("anna@example.org");
    message.encrypt = true;
    message.SetBody("draft text\r\n");
    message.attachments.AddTail(new TAttachedFile((dir / "notes.txt").c_str(), false));
    const std::string path = folders + "/draft000.tmp";
    ASSERT_TRUE(WriteDraftFile(message, path.c_str()));
    const std::string text = ReadFile(path);
    // The draft's text part keeps an "Encrypted: PGP" mark instead of being encrypted, and no box
    // appears although PGP is not there.
    EXPECT_NE(
        text.find("Content-Transfer-Encoding: 7bit\r\nEncrypted: PGP\r\n\r\ndraft text\r\n\n--=_"),
        std::string::npos)
        << text;
    EXPECT_TRUE(prompter.boxes.empty());
}

} // namespace
