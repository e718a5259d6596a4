/*
 * Tests the action pass. Build loads the stored rules over the folder set, ListAndAct lists a
 * folder and runs RunActions on each row shown, and TActionLog records each action reported as
 * "action:detail". Notifications land in the prompter's boxes. Moves show as the row's
 * RuleMoveTarget and reach the files only on Commit. Copy and run actions are checked through the
 * copy file and through the log files written by programs under tests/fixtures/bin, read after
 * WaitForDetachedPrograms.
 */
#include "RulesTestSupport.h"

#include "uupc/programs/ExternalPrograms.h"

#include <cstdlib>
#include <filesystem>
#include <set>

namespace {

using ActionPass = TRulesTest;

// Builds a path under VORMEL_SOURCE_DIR, which must be set for these tests.
std::string StandIn(const char* name)
{
    return std::string(std::getenv("VORMEL_SOURCE_DIR")) + "/tests/fixtures/bin/" + name;
}

TEST_F(ActionPass, MoveAndNotifyNotifiesOnceAndMovesTheMessage)
{
    MakeFolders({"Lists"});
    Deliver({Mail("for the list")});
    // Actions 5 is Move (1) plus Notify (4), which gives the "notify:" and "move:" entries.
    StoreRule(1, {{"Subject", "list"},
                  {"SubjectOper", "contains"},
                  {"Actions", "5"},
                  {"Notification", "List mail"},
                  {"Move To Folder", "Lists"}});
    Build();
    TFolder& lists = FolderNamed("Lists");
    // Listing Lists shows the message delivered to the mailbox, because the move rule routes it
    // there. Notify is reported before move.
    EXPECT_EQ(ListAndAct(lists), (std::vector<std::string>{"notify:List mail", "move:Lists"}));
    EXPECT_EQ(NotificationsShown(),
              (std::vector<std::string>{"Automatic notification: List mail"}));
    TListMsg* summary = SummaryWithSubject(lists, "for the list");
    // The row records its move target. The message stays in the mailbox until the commits below.
    EXPECT_EQ(summary->DisplayedMessage()->RuleMoveTarget(), &lists);

    // Listed again: the move is made again, the notification not.
    EXPECT_EQ(ListAndAct(lists), (std::vector<std::string>{"move:Lists"}));
    EXPECT_EQ(prompter.boxes.size(), 1u);

    // Marking the row read and committing both folders writes the message to lists.spb and removes
    // it from the mailbox.
    SummaryWithSubject(lists, "for the list")->MarkRead();
    lists.Commit();
    set->InBox()->Commit();
    EXPECT_NE(ReadFile(Folder("lists.spb")).find("Subject: for the list"), std::string::npos);
    EXPECT_EQ(ReadFile(mailbox).find("for the list"), std::string::npos);
}

TEST_F(ActionPass, MailTheLastRunHadReadIsNotAnnouncedAgain)
{
    MakeFolders({"Lists"});
    Deliver({Mail("for the list")});
    StoreRule(1, {{"Subject", "list"},
                  {"SubjectOper", "contains"},
                  {"Actions", "5"},
                  {"Notification", "List mail"},
                  {"Move To Folder", "Lists"}});
    Build();
    // After this call and the first listing, exactly one notification has been shown.
    set->InBox()->AnnounceOnExit();
    ListAndAct(FolderNamed("Lists"));
    EXPECT_EQ(prompter.boxes.size(), 1u);

    // The next start: the mailbox as the last run left it, then new mail.
    set.reset();
    // Dropping the set and building it again reads the mailbox afresh. The message already there
    // gets only its move, with no second notification.
    Build();
    EXPECT_EQ(ListAndAct(FolderNamed("Lists")), (std::vector<std::string>{"move:Lists"}));
    Deliver({Mail("for the list, again")});
    // CheckNewMail picks up the new delivery, which is notified, giving two boxes in all.
    set->CheckNewMail();
    ListAndAct(FolderNamed("Lists"));
    EXPECT_EQ(NotificationsShown(),
              (std::vector<std::string>{"Automatic notification: List mail",
                                        "Automatic notification: List mail"}));
}

TEST_F(ActionPass, OnlyTheFirstOfTwoNotificationsIsShown)
{
    Deliver({Mail("urgent offer")});
    StoreRule(1, {{"Subject", "urgent"},
                  {"SubjectOper", "contains"},
                  {"Actions", "4"},
                  {"Notification", "Urgent"}});
    StoreRule(2, {{"Subject", "offer"},
                  {"SubjectOper", "contains"},
                  {"Actions", "4"},
                  {"Notification", "Offer"}});
    Build();
    // Both rules match the same row, but only the first rule's notification is logged and shown.
    EXPECT_EQ(ListAndAct(*set->InBox()), (std::vector<std::string>{"notify:Urgent"}));
    EXPECT_EQ(NotificationsShown(), (std::vector<std::string>{"Automatic notification: Urgent"}));
}

TEST_F(ActionPass, NotifyAndDiscardDeletesNothingOfAFolderFileAndStopsTheRules)
{
    Deliver({Mail("special offer")});
    // 12 is Notify (4) plus Delete (8). Rule 2 also matches, yet nothing of it is logged, so a
    // delete stops the later rules for that row.
    StoreRule(1, {{"Subject", "offer"},
                  {"SubjectOper", "contains"},
                  {"Actions", "12"},
                  {"Notification", "Spam"}});
    StoreRule(2, {{"Subject", "offer"}, {"SubjectOper", "contains"}, {"Actions", "2"}});
    Build();
    EXPECT_EQ(ListAndAct(*set->InBox()), (std::vector<std::string>{"notify:Spam", "delete:"}));
    // Relisting still shows the message, and the committed mailbox still holds it: the delete
    // removed nothing from the folder file.
    EXPECT_EQ(Listed(*set->InBox()), (std::vector<std::string>{"special offer"}));
    set->InBox()->Commit();
    EXPECT_NE(ReadFile(mailbox).find("special offer"), std::string::npos);
}

TEST_F(ActionPass, CopyStoresTheWholeMessageAndRunHandsTheProgramAFileWithIt)
{
    const std::string log = dir / "viewer.log";
    const TScopedEnv logEnv("FAKE_VIEWER_LOG", log.c_str());
    const std::string copy = dir / "copy of mail";
    const std::string message = Mail("a report");
    Deliver({message});
    // 48 is Copy (16) plus Run (32).
    StoreRule(1, {{"Subject", "report"},
                  {"SubjectOper", "contains"},
                  {"Actions", "48"},
                  {"Save To File", copy},
                  {"Run Program", StandIn("fake-viewer") + " --print"}});
    Build();
    EXPECT_EQ(
        ListAndAct(*set->InBox()),
        (std::vector<std::string>{"copy:" + copy, "run:" + StandIn("fake-viewer") + " --print"}));
    // The program runs detached, so its files are read only after waiting for it.
    WaitForDetachedPrograms();
    // The copy holds the message in separator form, as SeparatorFile builds it for one message.
    EXPECT_EQ(ReadFile(copy), SeparatorFile({message}));
    // The file the program was given must hold the bare message, and its log must begin with the
    // argument line "--print".
    EXPECT_EQ(ReadFile(log + ".file"), message);
    EXPECT_EQ(ReadFile(log).substr(0, 8), "--print\n");
    // Storing the message marks it read.
    EXPECT_TRUE(SummaryWithSubject(*set->InBox(), "a report")->DisplayedMessage()->IsRead());
}

// Each message goes to the end of the copy file in the file's own form, and
// each run of the program sees its own message until it has ended.
TEST_F(ActionPass, CopyAndRunForSeveralMessagesKeepEveryMessage)
{
    const struct
    {
        const char* what;
        std::string before; // the copy file before the rules run
        bool fromForm;
    } cases[] = {
        {"a new file", "", false},
        {"a file of the From-line form", FromLineFile({Mail("earlier")}), true},
    };
    // Each case resets the run directory, the log files, the copy file and the mailbox, so the
    // second case sees nothing of the first.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string work = dir / "runs";
        std::filesystem::remove_all(work);
        std::filesystem::create_directories(work);
        // TEMP sends the files handed to the program into work.
        const TScopedEnv temp("TEMP", work.c_str());
        const std::string log = dir / "reader.log";
        const TScopedEnv logEnv("SLOW_READER_LOG", log.c_str());
        const std::string copy = dir / "collected";
        std::filesystem::remove(copy);
        if (!c.before.empty())
            WriteFile(copy, c.before);
        WriteFile(mailbox, "");
        const std::vector<std::string> messages{Mail("report one"), Mail("report two"),
                                                Mail("report three")};
        Deliver(messages);
        StoreRule(1, {{"Subject", "report"},
                      {"SubjectOper", "contains"},
                      {"Actions", "48"},
                      {"Save To File", copy},
                      {"Run Program", StandIn("slow-reader")}});
        // Building again reloads the rule in section 1, which now names this case's copy file.
        Build();
        ListAndAct(*set->InBox());
        WaitForDetachedPrograms();

        std::string expected = c.before;
        for (const std::string& m : messages)
            expected += (c.fromForm ? "From unknown!unknown unknown\r\n" : Sep) + m + "\r\n";
        EXPECT_EQ(ReadFile(copy), expected);
        std::multiset<std::string> seen;
        std::set<std::string> handedOver;
        // For each log file ending in ".name", its content is the file handed to one run. The same
        // name without ".name" holds that run's message.
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
            const std::string name = entry.path().string();
            if (name.starts_with(log + ".") && name.ends_with(".name")) {
                handedOver.insert(ReadFile(name));
                seen.insert(ReadFile(name.substr(0, name.size() - 5)));
            }
        }
        // Removes every log file so the next case starts with none.
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
            if (entry.path().string().starts_with(log + "."))
                std::filesystem::remove(entry.path());
        }
        // Each message is seen exactly once, in any order, and each run got a file of its own.
        EXPECT_EQ(seen, std::multiset<std::string>(messages.begin(), messages.end()));
        EXPECT_EQ(handedOver.size(), messages.size());
        // The programs have ended: their files are gone.
        for (const std::string& file : handedOver)
            EXPECT_FALSE(std::filesystem::exists(file)) << file;
    }
}

// The temporary directory's name, in the file system's own spelling, may
// hold characters the program's own character set has not.
class RunWithoutCopy : public TRulesTest, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(RunWithoutCopy, HandsOverATemporaryFileWithTheMessage)
{
    const std::string log = dir / "viewer.log";
    const TScopedEnv logEnv("FAKE_VIEWER_LOG", log.c_str());
    // The parameter names the directory under dir used as TEMP: one ASCII name and one Cyrillic
    // name.
    std::filesystem::create_directories(dir / GetParam());
    const TScopedEnv temp("TEMP", (dir / GetParam()).c_str());
    const std::string message = Mail("a report");
    Deliver({message});
    StoreRule(1, {{"Subject", "report"},
                  {"SubjectOper", "contains"},
                  {"Actions", "32"},
                  {"Run Program", StandIn("fake-viewer")}});
    Build();
    EXPECT_EQ(ListAndAct(*set->InBox()),
              (std::vector<std::string>{"run:" + StandIn("fake-viewer")}));
    WaitForDetachedPrograms();
    EXPECT_EQ(ReadFile(log + ".file"), message);
    // Unlike a copy, running a program does not mark the message read.
    EXPECT_FALSE(SummaryWithSubject(*set->InBox(), "a report")->DisplayedMessage()->IsRead());
}

INSTANTIATE_TEST_SUITE_P(TempDirectories, RunWithoutCopy,
                         ::testing::Values("temp", "временные файлы"));

TEST_F(ActionPass, AMoveOnlyRuleAssignsTheFolderTheListingChose)
{
    MakeFolders({"A", "B"});
    Deliver({Mail("chain")});
    // The rules chain InBox to A and A to B. Listing B shows the message, and a single move, to
    // the last folder B, is logged.
    StoreFolderMove(1, "InBox", "A", "chain");
    StoreFolderMove(2, "A", "B", "chain");
    Build();
    TFolder& b = FolderNamed("B");
    EXPECT_EQ(ListAndAct(b), (std::vector<std::string>{"move:B"}));
    EXPECT_EQ(SummaryWithSubject(b, "chain")->DisplayedMessage()->RuleMoveTarget(), &b);
}

} // namespace
