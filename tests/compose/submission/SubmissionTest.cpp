/*
 * Exercises how outgoing messages leave the compose layer: the detail taken from an rmail log for
 * error boxes, drafts held under the first free numbered name and reopened in a compose window,
 * and the external send command run for receipts and plain sends. TRecordingHost registers itself
 * as the compose host for as long as it lives, so requests toward the main window are counted
 * rather than acted on. TTransportTest points the send command at a shell that appends to a file
 * in the test directory.
 */
#include "ComposeTestSupport.h"

#include "compose/message/TNewsOutMsg.h"
#include "compose/services/TComposeHost.h"
#include "compose/services/TComposeServices.h"
#include "compose/submission/MailSubmission.h"
#include "mime/codecs/EncodedWords.h"
#include "mime/message/TDraftMsg.h"
#include "mime/message/TMessageServices.h"
#include "mime/streams/ihstream.h"
#include "news/articles/TNewsDraftMsg.h"
#include "platform/files/FileSystem.h"
#include "support/TestFiles.h"

#include <cstdlib>
#include <filesystem>

namespace {

TEST_F(TComposeTest, TheLogDetailIsTheLineAfterTheLastRmailLine)
{
    const std::string log = dir / "rmail.log";
    const std::string older = "12/13-05:00 RMAIL: refused\n12/13-05:00 550 old reason\n";
    const std::string newer = "12/13-06:00 RMAIL: refused\r\n12/13-06:00 451 try later\r\n";
    // The detail is a colon, a line feed and the text after the time stamp on the line that
    // follows the last RMAIL line. If there is no such line, the detail is a lone period. In the
    // first case the newer pair's CR LF ends are dropped, and the 300-character line ahead of it
    // does not hide it.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {std::string(300, 'x') + "\n" + older + newer, ":\n451 try later"},
        {older, ":\n550 old reason"},
        {"12/13-06:00 RMAIL: refused\n", "."},
        {"nothing to see\n", "."},
    };
    for (const auto& [text, detail] : cases) {
        WriteFile(log, text);
        EXPECT_EQ(S(RmailLogDetail(log.c_str())), detail) << text;
    }
    EXPECT_EQ(S(RmailLogDetail((dir / "missing.log").c_str())), ".");
}

// Records what the main window would be asked to do.
class TRecordingHost : public TComposeHost
{
public:
    // Registering on construction and clearing on destruction confine the host to one scope, so
    // later code never reaches a destroyed host.
    TRecordingHost() { SetComposeHost(this); }
    ~TRecordingHost() override { SetComposeHost(nullptr); }
    void RecheckInBox() override { ++rechecks; }
    void RefreshView() override { ++refreshes; }
    void RefreshDrafts() override { ++draftRefreshes; }
    // Takes the message and reports success, so the caller treats the window as opened.
    bool OpenComposeWindow(std::unique_ptr<TOutMsg> message) override
    {
        opened = std::move(message);
        return true;
    }

    int rechecks = 0;
    int refreshes = 0;
    int draftRefreshes = 0;
    std::unique_ptr<TOutMsg> opened;
};

TEST_F(TComposeTest, DraftsFillTheFirstFreeName)
{
    TRecordingHost host;
    WriteFile(folders + "/draft000.tmp", "");
    WriteFile(folders + "/draft002.tmp", "");
    std::vector<std::string> held;
    for (int i = 0; i < 2; ++i) {
        TOutMsg message("anna@example.org");
        String path;
        EXPECT_EQ(HoldDraft(message, path), SendResult::HandedOver);
        held.push_back(S(path));
    }
    // draft000 and draft002 exist, so the first hold takes the gap draft001, and the second, with
    // 000 to 002 taken, takes draft003.
    EXPECT_EQ(held,
              (std::vector<std::string>{folders + "/draft001.tmp", folders + "/draft003.tmp"}));
    EXPECT_EQ(host.draftRefreshes, 2);
    // The number replaces the prefix's three trailing digits, zero-padded: "draft000" with 10
    // gives draft010, and "ndrft000" with 123 gives ndrft123.
    EXPECT_EQ(S(DraftFileName("d", "draft000", 10)), "d/draft010.tmp");
    EXPECT_EQ(S(DraftFileName("d", "ndrft000", 123)), "d/ndrft123.tmp");
}

// The compose window stays open when its draft cannot be written.
TEST_F(TComposeTest, ADraftThatCannotBeWrittenIsNotReportedHeld)
{
    TRecordingHost host;
    // Without the folders directory the draft file cannot be created.
    std::filesystem::remove_all(folders);
    TOutMsg message("anna@example.org");
    String path;
    EXPECT_EQ(HoldDraft(message, path), SendResult::NotHandedOver);
    EXPECT_TRUE(path.IsEmpty());
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_NE(prompter.boxes[0].text.find(folders + "/draft000.tmp"), std::string::npos);
    EXPECT_EQ(host.draftRefreshes, 0);
}

// The draft stays in the drafts folder while its window is open: giving the
// window up must not lose it. Holding the message again replaces it.
TEST_F(TComposeTest, ADraftOpensAgainInTheComposeWindowAndStaysUntilHeldAgain)
{
    TOutMsg message("Anna <anna@example.org>");
    message.subject = "Plans";
    message.SetBody("Dear Anna,\r\n");
    String path;
    HoldDraft(message, path);

    TDraftMsg draft(path);
    draft.Reload();
    EXPECT_FALSE(OpenDraft(draft)); // no window to open it in: the draft stays
    EXPECT_TRUE(FileExists(path.CStr()));

    TRecordingHost host;
    ASSERT_TRUE(OpenDraft(draft));
    EXPECT_TRUE(FileExists(path.CStr()));
    ASSERT_TRUE(host.opened);
    EXPECT_EQ(S(host.opened->to), "Anna <anna@example.org>");
    EXPECT_EQ(S(host.opened->subject), "Plans");
    EXPECT_EQ(host.opened->GetBodyText(), "Dear Anna,\r\n");

    host.opened->subject = "Better plans";
    String again;
    ASSERT_EQ(HoldDraft(*host.opened, again), SendResult::HandedOver);
    // The old file is gone while the new one reads back, so the draft held again got a different
    // name from the one it was opened from.
    EXPECT_FALSE(FileExists(path.CStr()));
    TDraftMsg held(again);
    held.Reload();
    EXPECT_EQ(S(held.Subject()), "Better plans");
}

// An article draft (ndrft000.tmp ...) becomes an article again, with the
// Post window's fields, when it is opened from the drafts folder.
TEST_F(TComposeTest, AnArticleDraftOpensAgainAsAnArticle)
{
    TNewsOutMsg article;
    article.to = "comp.mail.uupc,rec.humor";
    article.subject = "Plans";
    article.keywords = "uupc";
    article.SetBody("Dear all,\r\n");
    String path;
    HoldDraft(article, path);
    // Article drafts take the ndrft prefix rather than draft.
    EXPECT_EQ(S(path), folders + "/ndrft000.tmp");

    TComposeServices services;
    // Services are installed only around ShowInWindow and cleared before the assertions.
    SetMessageServices(&services);
    TRecordingHost host;
    TNewsDraftMsg draft(path);
    draft.Reload();
    ASSERT_TRUE(draft.ShowInWindow(false));
    SetMessageServices(nullptr);
    EXPECT_TRUE(FileExists(path.CStr()));
    auto* opened = dynamic_cast<TNewsOutMsg*>(host.opened.get());
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->GetKind(), OutKind::Article);
    EXPECT_EQ(S(opened->to), "comp.mail.uupc,rec.humor");
    EXPECT_EQ(S(opened->subject), "Plans");
    EXPECT_EQ(S(opened->keywords), "uupc");
    EXPECT_EQ(opened->GetBodyText(), "Dear all,\r\n");
}

// vormel-rmail of the build, with a transport that keeps what it gets.
class TTransportTest : public TComposeTest
{
protected:
    // A src directory beside the test program's directory goes ahead of the existing PATH, and
    // both UUPC settings variables name files in the test directory.
    TTransportTest()
        : path("PATH", (S(ProgramPath()).substr(0, S(ProgramPath()).rfind('/')) +
                        "/../src:" + std::getenv("PATH"))
                           .c_str()),
          systemFile("UUPCSYSRC", (dir / "uupc.rc").c_str()),
          userFile("UUPCUSRRC", (dir / "user.rc").c_str())
    {
    }
    void SetUp() override
    {
        TComposeTest::SetUp();
        // Every message the send command receives is appended to dir/sent, where the tests read
        // what was handed over.
        SetSettings("[Settings]\r\nSend Receipts=0\r\nSendmail=/bin/sh -c 'cat >> " +
                    (dir / "sent") + "'\r\n");
    }

    TScopedEnv path;
    TScopedEnv systemFile;
    TScopedEnv userFile;
};

TEST_F(TTransportTest, ReadingAMessageSendsTheReceiptAtOnce)
{
    // The subject as received, and the receipt's subject decoded: its encoded
    // words are decoded once and encoded once.
    const struct
    {
        const char* subject;
        const char* receiptSubject;
    } cases[] = {
        {"Lunch", "Received: Lunch"},
        {"=?ISO-8859-1?Q?Gr=FC=DFe_aus_M=FCnchen?=", "Received: Grüße aus München"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.subject);
        // Removing the file keeps each case's checks to its own receipt.
        std::filesystem::remove(dir / "sent");
        TRecordingHost host;
        InstallComposeServices();
        // The mailbox-style separator line comes first and is not part of the message headers.
        WriteFile(dir / "box", std::string("From anna@example.org Mon Dec  7 09:15:00 2026\r\n"
                                           "From: Anna <anna@example.org>\r\nSubject: ") +
                                   c.subject +
                                   "\r\nReturn-Receipt-To: anna@example.org\r\n\r\nHi\r\n");
        TRFC822Msg received((dir / "box").c_str(), true);
        ifhstream stream((dir / "box").c_str());
        String line;
        // The separator line is consumed here and passed to Read as the line already read.
        ReadLine(stream, line);
        received.Read(stream, line, true);
        received.MarkRead();
        // Services are cleared once MarkRead has sent the receipt, before the sent file is
        // inspected.
        SetMessageServices(nullptr);

        const std::string sent = ReadFile(dir / "sent");
        EXPECT_EQ(Field(sent, "To"), "anna@example.org");
        const std::string subject = Field(sent, "Subject");
        EXPECT_EQ(S(HeaderTextToUtf8(String(subject.c_str()))), c.receiptSubject) << subject;
        EXPECT_TRUE(prompter.boxes.empty());
        EXPECT_EQ(host.refreshes, 1);
    }
}

TEST_F(TTransportTest, AFailingTransportGivesTheSendErrorWithTheLogDetail)
{
    // The line the failing command writes to its error stream comes back as the detail after the
    // colon in the Send Error box.
    SetSettings("[Settings]\r\nSendmail=/bin/sh -c 'echo 554 refused >&2; exit 1'\r\n");
    TOutMsg message("anna@example.org");
    message.SetBody("x\r\n");
    EXPECT_EQ(message.Send(), SendResult::NotHandedOver);
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].caption, "Send Error");
    EXPECT_EQ(prompter.boxes[0].text, "There was a problem sending the message:\n554 refused");
}

} // namespace
