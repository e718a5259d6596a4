/*
 * Checks the state a folder message keeps beside its bytes: the sender shown, the receipt question
 * on first reading, pending delete and move actions, the popup menu variant, sort order, position
 * takeover, deletion of backing files, and reloading a missing file. TTestMsg sets header fields
 * directly, so sorting and identity can be checked without parsing. SenderDisplay writes a
 * configuration pair into a temporary directory before each test. Receipts points the settings
 * file path at its own directory and restores the old path afterwards. A TRecordingPrompter
 * collects the message boxes that the tests then inspect.
 */
#include "MessageTestSupport.h"
#include "core/application/ApplicationValues.h"
#include "core/prompter/TPrompter.h"
#include "core/strings/AddressName.h"
#include "mime/message/TDraftMsg.h"
#include "mime/message/TSentMsg.h"
#include "mime/streams/FolderLines.h"
#include "support/TRecordingPrompter.h"
#include "uupc/config/UupcConfiguration.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

namespace {

// Folders are only compared, never used, by the messages.
TFolder* const SomeFolder = reinterpret_cast<TFolder*>(uintptr_t(0x40));

// A folder message whose header values a test sets directly.
class TTestMsg : public TRFC822Msg
{
public:
    // The builders assign the protected fields behind the accessors. Each returns *this so calls
    // chain, as in Sender(...).Subject(...).
    explicit TTestMsg(bool incoming = false) : TRFC822Msg("folder", incoming) {}
    TTestMsg& Dated(TTime t)
    {
        date = t;
        return *this;
    }
    TTestMsg& Sender(const char* text)
    {
        senderDisplay = text;
        return *this;
    }
    TTestMsg& Subject(const char* text)
    {
        subject = text;
        return *this;
    }
    TTestMsg& Id(const char* text)
    {
        messageId = text;
        return *this;
    }
    // Sets the byte range that TakePositionFrom reads from another message.
    TTestMsg& At(Position from, Position to)
    {
        start = from;
        end = to;
        return *this;
    }
};

TEST(AddressName, DisplayNames)
{
    // A quoted or bare phrase before an angle address is the name, and so is a comment after the
    // address. An empty comment or a blank phrase falls back to the address. An unclosed angle
    // bracket, or a comment with nothing inside, leaves the trimmed text as given. Empty quotes
    // stay as quotes.
    const std::pair<const char*, const char*> cases[] = {
        {"\"Joe Q. Public\" <joe@example.com>", "Joe Q. Public"},
        {"Joe Public <joe@example.com>", "Joe Public"},
        {"joe@example.com (Joe (the) Public)", "Joe (the) Public"},
        {"joe@example.com ( )", "joe@example.com"},
        {"joe@example.com ()", "joe@example.com ()"},
        {" <joe@example.com>", "joe@example.com"},
        {"\"\" <joe@example.com>", "\"\""},
        {"Joe <joe@example.com", "Joe <joe@example.com"},
        {"  joe@example.com ", "joe@example.com"},
        {"", ""},
    };
    for (const auto& [text, name] : cases)
        EXPECT_EQ(S(DisplayName(text)), name) << text;
}

// The configuration names the user "Vormel Tester".
class SenderDisplay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* d : {"spool", "temp", "home", "home/mail", "maildir"})
            std::filesystem::create_directories(dir / d);
        // The values are CRLF-separated. The user file supplies the display name that
        // SenderDisplay compares with the From field.
        WriteFile(dir / "uupc.rc",
                  "nodename=kendra\r\nSpoolDir=" + (dir / "spool") +
                      "\r\nTempDir=" + (dir / "temp") + "\r\nHome=" + (dir / "home") +
                      "\r\nFolders=~/mail\r\nMailDir=" + (dir / "maildir") +
                      "\r\nMailExt=SPB\r\nMailbox=tester\r\n" +
                      "Domain=kendra.example\r\nMailServ=hub\r\nSignature=sig.txt\r\n");
        WriteFile(dir / "user.rc", "Name=Vormel Tester\r\n");
        TheUupcConfiguration().SetFiles((dir / "uupc.rc").c_str(), (dir / "user.rc").c_str());
        TUupcError error;
        // A failed read stops the test and shows the formatted error text.
        ASSERT_TRUE(TheUupcConfiguration().Read(error)) << S(error.FormattedText());
    }

    TTempDir dir;
};

TEST_F(SenderDisplay, NamesTheSenderOrTheRecipientOfOwnMail)
{
    // Mail from someone else shows the sender's name. When the From name matches the configured
    // user, compared without regard to case, the text is 'To: ' plus the recipient. With no To the
    // user's own name shows, and with no From the text is '(no sender)'.
    const std::pair<std::string, std::string> cases[] = {
        {"From: \"Ann Other\" <ann@x>\r\nTo: Vormel Tester <me@x>", "Ann Other"},
        {"From: bob@x (Bob)", "Bob"},
        {"Subject: nobody", "(no sender)"},
        {"From: Vormel Tester <me@x>\r\nTo: Ann Other <ann@x>", "To: Ann Other"},
        {"From: vormel tester <me@x>\r\nTo: ann@x", "To: ann@x"},
        {"From: Vormel Tester <me@x>", "Vormel Tester"},
    };
    for (const auto& [header, shown] : cases)
        EXPECT_EQ(S(ReadSingle(dir, header + "\r\n\r\nbody")->SenderDisplay()), shown) << header;
}

// An incoming message, read from the mailbox, whose sender may want a receipt.
class Receipts : public ::testing::Test
{
protected:
    // Each test reads settings from a file in its own directory. TearDown puts the previous path
    // back so later tests see the old settings.
    void SetUp() override { SettingsFilePath() = (dir / "VORMEL.INI").c_str(); }
    void TearDown() override { SettingsFilePath() = oldPath; }

    // Writes a one-message mailbox in separator form around the given header line, reads it as
    // incoming or not, and hands over the first message.
    std::unique_ptr<TRFC822Msg> Message(bool incoming, const std::string& header)
    {
        WriteFile(dir / "mailbox", std::string(MailboxSeparator) + "\r\n" + header +
                                       "\r\nSubject: s\r\n\r\nbody\r\n");
        TMessages messages = ReadFolder(dir / "mailbox", false, incoming);
        return std::move(messages.at(0));
    }

    TTempDir dir;
    String oldPath = SettingsFilePath();
    TRecordingPrompter prompter;
};

TEST_F(Receipts, TheSettingDecidesAndOnlyTheFirstReadingCounts)
{
    struct TCase
    {
        const char* settings;
        bool incoming;
        const char* header;
        size_t questions;
    };
    // Only setting 2 asks, and only for an incoming message that carries Return-Receipt-To. An
    // unrelated header or a non-incoming message asks nothing.
    const TCase cases[] = {
        {"", true, "Return-Receipt-To: a@x", 0}, // default 1: never
        {"[Settings]\r\nSend Receipts=1\r\n", true, "Return-Receipt-To: a@x", 0},
        {"[Settings]\r\nSend Receipts=0\r\n", true, "Return-Receipt-To: a@x", 0}, // sends at once
        {"[Settings]\r\nSend Receipts=2\r\n", true, "Return-Receipt-To: a@x", 1},
        {"[Settings]\r\nSend Receipts=2\r\n", false, "Return-Receipt-To: a@x", 0},
        {"[Settings]\r\nSend Receipts=2\r\n", true, "X-Receipt: a@x", 0},
    };
    for (const TCase& c : cases) {
        WriteFile(dir / "VORMEL.INI", c.settings);
        // The list is cleared for each case so the count covers only this message.
        prompter.boxes.clear();
        auto message = Message(c.incoming, c.header);
        EXPECT_FALSE(message->IsRead());
        // The second MarkRead must not ask again, so the expected count of questions is at most
        // one.
        message->MarkRead();
        message->MarkRead();
        EXPECT_TRUE(message->IsRead());
        ASSERT_EQ(prompter.boxes.size(), c.questions) << c.settings << c.header;
        if (c.questions) {
            EXPECT_EQ(prompter.boxes[0].text, "The sender wants a receipt. Send one?");
            EXPECT_EQ(prompter.boxes[0].caption, "Send Receipt");
        }
    }
}

// An incoming message leaves its folder once it is read. A plain folder message leaves only
// through a rule move, a move, a deletion or a discard. A move and a deletion replace each other,
// and ClearPendingAction drops whichever is pending.
TEST(MessageState, PendingActionsAndLeavingTheFolder)
{
    TTestMsg mailbox(true);
    EXPECT_FALSE(mailbox.LeavesFolder());
    mailbox.MarkRead();
    EXPECT_TRUE(mailbox.LeavesFolder()); // read mail leaves the UUPC mailbox
    TTestMsg moved(true);
    moved.SetMoveTarget(SomeFolder);
    EXPECT_FALSE(moved.LeavesFolder()); // an unread incoming message goes when it is read

    TTestMsg folder;
    folder.MarkRead();
    EXPECT_FALSE(folder.LeavesFolder());
    // It is set back to nullptr afterwards so the deletion steps below start with no rule target.
    folder.SetRuleMoveTarget(SomeFolder);
    EXPECT_TRUE(folder.LeavesFolder());
    folder.SetRuleMoveTarget(nullptr);

    folder.MarkDeleted();
    EXPECT_TRUE(folder.IsDeleted());
    EXPECT_TRUE(folder.LeavesFolder());
    folder.SetMoveTarget(SomeFolder); // a move replaces the deletion
    EXPECT_FALSE(folder.IsDeleted());
    EXPECT_TRUE(folder.LeavesFolder());
    folder.MarkDeleted(); // and a deletion the move
    EXPECT_EQ(folder.MoveTarget(), nullptr);
    folder.ClearPendingAction();
    EXPECT_FALSE(folder.LeavesFolder());
    folder.SetDiscarded(true);
    EXPECT_TRUE(folder.LeavesFolder());
}

TEST(MessageState, PopupMenus)
{
    TTempDir dir;
    WriteFile(dir / "job", "Subject: queued\r\n\r\n");
    TTestMsg message;
    // The subject is read from the second file name. The other two names are empty here.
    TSentMsg sent("", (dir / "job").c_str(), "");
    TDraftMsg draft("draft");
    int index = 0;
    // GetPopupMenu returns 43 in every case here and reports the variant in index: 1 for plain, 2
    // with a move pending, 3 with a deletion pending, 4 for a sent or draft message, and 5 once
    // that message is discarded.
    EXPECT_EQ(message.GetPopupMenu(index), 43);
    EXPECT_EQ(index, 1);
    message.SetMoveTarget(SomeFolder);
    message.GetPopupMenu(index);
    EXPECT_EQ(index, 2);
    message.MarkDeleted();
    message.GetPopupMenu(index);
    EXPECT_EQ(index, 3);

    // Both system message kinds must give the same results. index is reused, so each check sees
    // the value the latest call wrote.
    for (TRFC822Msg* system : {static_cast<TRFC822Msg*>(&sent), static_cast<TRFC822Msg*>(&draft)}) {
        EXPECT_EQ(system->GetPopupMenu(index), 43);
        EXPECT_EQ(index, 4);
        system->SetDiscarded(true);
        system->GetPopupMenu(index);
        EXPECT_EQ(index, 5);
    }
    EXPECT_EQ(S(sent.Subject()), "queued"); // read at construction
    EXPECT_TRUE(draft.IsMailDraft());
    EXPECT_FALSE(message.IsMailDraft());
}

TEST(MessageState, SortOrder)
{
    // Not incoming first; then the date, the sender column, the subject.
    struct TCase
    {
        TTestMsg& a;
        TTestMsg& b;
        bool aFirst;
        bool bFirst;
    };
    TTestMsg kept, incoming(true), early, late, alice, bob, bobUpper, subjectA, subjectB;
    kept.Dated(500);
    incoming.Dated(100);
    early.Dated(100);
    late.Dated(200);
    alice.Sender("Alice");
    bob.Sender("bob");
    bobUpper.Sender("BOB").Subject("b");
    subjectA.Sender("Same").Subject("apple");
    subjectB.Sender("same").Subject("Banana");
    // kept is dated later than incoming yet sorts first, so incoming status outranks the date.
    // alice and bob differ by sender. bob and bobUpper have senders equal apart from case, so
    // their subjects decide. A message never sorts before itself, so both directions are false.
    const TCase cases[] = {
        {kept, incoming, true, false},     {early, late, true, false}, {alice, bob, true, false},
        {bob, bobUpper, true, false},      // same sender: the subject decides
        {subjectB, subjectA, true, false}, // "B" sorts before "a" bytewise
        {early, early, false, false},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(TRFC822Msg::SortsBefore(c.a, c.b), c.aFirst);
        EXPECT_EQ(TRFC822Msg::SortsBefore(c.b, c.a), c.bFirst);
    }
}

// Message-IDs match here although the case differs in both the local part and the domain. A match
// takes over the other message's start and end and returns true. A mismatch returns false and
// leaves the position unchanged.
TEST(MessageState, TakingThePositionOfTheSameMessage)
{
    TTestMsg inMemory, fresh, other;
    inMemory.Id("<A@x>").At(0, 10);
    fresh.Id("<a@X>").At(30, 90);
    other.Id("<b@x>").At(5, 6);
    EXPECT_FALSE(inMemory.TakePositionFrom(other));
    EXPECT_EQ(inMemory.Start(), 0);
    EXPECT_TRUE(inMemory.TakePositionFrom(fresh));
    EXPECT_EQ(inMemory.Start(), 30);
    EXPECT_EQ(inMemory.End(), 90);
}

// DeleteFiles removes all three job files of a sent message and the file of a draft, but leaves a
// plain message's file in place.
TEST(MessageState, DeletingTheFilesOfSentMessagesAndDrafts)
{
    TTempDir dir;
    for (const char* name : {"C.job", "D.job", "X.job", "DRAFT1.TMP", "other"})
        WriteFile(dir / name, "Subject: s\r\n\r\n");
    TSentMsg sent((dir / "C.job").c_str(), (dir / "D.job").c_str(), (dir / "X.job").c_str());
    TDraftMsg draft((dir / "DRAFT1.TMP").c_str());
    TRFC822Msg plain((dir / "other").c_str());
    sent.DeleteFiles();
    draft.DeleteFiles();
    plain.DeleteFiles();
    for (const char* name : {"C.job", "D.job", "X.job", "DRAFT1.TMP"})
        EXPECT_FALSE(std::filesystem::exists(dir / name)) << name;
    EXPECT_TRUE(std::filesystem::exists(dir / "other"));
}

// Reloading a missing file reports the system error text through the prompter and leaves the
// message empty, with End 0 and no subject.
TEST(MessageState, ReloadingAMissingFileReportsIt)
{
    TRecordingPrompter prompter;
    TTempDir dir;
    TRFC822Msg message((dir / "gone").c_str());
    message.Reload();
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text,
              "Cannot open file " + (dir / "gone") + ".\nFile error: No such file or directory");
    EXPECT_EQ(prompter.boxes[0].caption, "Vormel");
    EXPECT_EQ(message.End(), 0);
    EXPECT_EQ(S(message.Subject()), "");

    // A directory is no message file either.
    TRFC822Msg directory(dir.Path().c_str());
    directory.Reload();
    EXPECT_EQ(prompter.boxes.size(), 2u);
}

} // namespace
