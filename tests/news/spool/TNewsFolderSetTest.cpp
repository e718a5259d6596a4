/*
 * Integration tests for the newsgroup folders. TNewsgroupFolders adds the groups of the spool's
 * active list to a folder set after its mail folders, and TNewsFolderSet parses the active list
 * and index files and loads the articles. What has been read is kept in SNEWS.NRC in the home
 * directory. Listing lists a folder through the set and sorts it, dropping cancels and expired
 * articles as the user would see them, and Row picks a summary by subject. Other tests cover
 * marking cross-posts read through HISTORY, merging the record with other readers, storing
 * articles with the ACTIVE.$$$ lock and ACTIVE.bak copy, and retrying spool access.
 */
#include "NewsTestSupport.h"

#include "news/articles/TNewsMsg.h"
#include "news/spool/SpoolAccess.h"
#include "news/spool/SpoolFormats.h"
#include "news/spool/TNewsFolderSet.h"
#include "news/spool/TNewsgroupFolders.h"
#include "rules/TMailRuleSet.h"
#include "store/folders/StatusChanges.h"
#include "store/folders/TFolderSet.h"
#include "store/folders/TInBox.h"
#include "store/summaries/SummaryOrder.h"

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <unistd.h>

namespace {

std::vector<std::string> GroupNames(const TNewsFolderSet& set)
{
    std::vector<std::string> names;
    for (const TNewsFolder* group : set.Groups())
        names.push_back(S(group->Name()));
    return names;
}

// The listed subjects with "N" for new ones, in list order.
std::vector<std::string> Listing(TFolderSet& set, TFolder& folder)
{
    // An empty rule set is passed, so no rules change the listing.
    TMailRuleSet rules;
    set.ListFolder(folder, rules);
    // As the expected listings show, the newest article comes first.
    SortSummaries(folder.Summaries());
    std::vector<std::string> rows;
    for (TListMsg* summary : folder.Summaries()) {
        TRFC822Msg* message = summary->DisplayedMessage();
        // Cancels and expired articles are dropped from the rows, so the rows match what the user
        // sees.
        if (message->IsCancelControl() || message->IsExpired())
            continue;
        // The row is the list subject marked N when new and - otherwise.
        rows.push_back((IsNewMessage(*message) ? "N " : "- ") + S(message->GetListSubject()));
    }
    return rows;
}

TListMsg& Row(TFolder& folder, const std::string& subject)
{
    // Returns the first summary whose displayed message has exactly this subject.
    TListMsg* found = folder.Summaries().FirstThat([&](const TListMsg& summary) {
        return S(summary.DisplayedMessage()->Subject()) == subject;
    });
    EXPECT_NE(found, nullptr) << subject;
    return *found;
}

using TNewsFolderSetTest = TNewsTest;

TEST_F(TNewsFolderSetTest, NewsgroupsFollowTheMailFolders)
{
    AddGroup("comp.test", "COMPTEST");
    AddGroup("Local.news", "LOCALNEW", 'n');
    TFolderSet set(std::make_unique<TNewsgroupFolders>());
    set.BuildFolderSet();
    std::vector<std::string> names;
    for (const TFolder* folder : set.Folders())
        names.push_back(S(folder->Name()));
    // The three mail folders come first, followed by the groups of the active list.
    EXPECT_EQ(names,
              (std::vector<std::string>{"InBox", "Drafts", "Outbox", "Local.news", "comp.test"}));
    // FindGroup is given the name in other case and must still find the group.
    TNewsFolder* local = NewsOf(set).FindGroup("local.NEWS");
    ASSERT_NE(local, nullptr);
    EXPECT_TRUE(local->IsNewsFolder());
    EXPECT_FALSE(local->IsMailFolder());
    // Local.news is local, and with flag n it is closed to posting; groups cannot be deleted and
    // do not accept mail moved from the inbox.
    EXPECT_TRUE(local->IsLocal());
    EXPECT_FALSE(local->PostingAllowed());
    EXPECT_FALSE(local->CanDelete());
    EXPECT_FALSE(local->AcceptsMoveFrom(set.InBox()));
    EXPECT_FALSE(set.DeleteFolder(*local));
    TNewsFolder* comp = NewsOf(set).FindGroup("comp.test");
    EXPECT_FALSE(comp->IsLocal());
    EXPECT_TRUE(comp->PostingAllowed());
    int index = -1;
    EXPECT_EQ(comp->GetFolderMenu(index), 42);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(comp->GetListMenu(index), 44);
    EXPECT_EQ(index, 0);
}

TEST_F(TNewsFolderSetTest, NewsNeedsTheVariableAndTheOption)
{
    AddGroup("comp.test", "COMPTEST");
    {
        // Without UUPCNEWS the set is disabled and reads no groups, even though the spool exists.
        TScopedEnv unset("UUPCNEWS", nullptr);
        TNewsFolderSet set;
        EXPECT_FALSE(set.IsEnabled());
        EXPECT_FALSE(set.ReadActive());
        EXPECT_TRUE(set.Groups().IsEmpty());
    }
    // With the variable set but the option nosnews, only the three mail folders remain.
    Configure("Options=nosnews\n");
    TFolderSet set(std::make_unique<TNewsgroupFolders>());
    set.BuildFolderSet();
    EXPECT_FALSE(NewsOf(set).IsEnabled());
    EXPECT_EQ(set.Folders().Count(), 3u);
}

TEST_F(TNewsFolderSetTest, DamagedActiveListsAndIndexesArePassedOver)
{
    AddGroup("comp.test", "COMPTEST");
    AddArticle("comp.test", Article("a@x", "first"));
    // Blank lines, junk, a base outside the spool, non-numeric numbers and stray bytes are each
    // passed over, and the good line is kept.
    WriteFile(news + "/ACTIVE", ReadFile(news + "/ACTIVE") +
                                    "\n\nnonsense\nalt.evil ../../../etc 1 2 y\n"
                                    "alt.bad BAD one two y\n\x01\x02\xff\n");
    const std::string index = GroupFile("comp.test") + ".IDX";
    // Index entries that do not parse, carry number zero, point past the end of the group file or
    // are cut short are passed over, leaving the one real article.
    WriteFile(index, ReadFile(index) + "garbage\n00000000 00000000 0  number zero\n"
                                       "99999999 00000007 0  beyond the file\n00000000\n"
                                       "00000000 0000001");
    TNewsFolderSet set;
    ASSERT_TRUE(set.ReadActive());
    EXPECT_EQ(GroupNames(set), std::vector<std::string>{"comp.test"});
    TNewsFolder& group = *set.FindGroup("comp.test");
    set.LoadArticles(group);
    ASSERT_EQ(group.Articles().Count(), 1u);
    EXPECT_EQ(S(group.Articles().ItemAt(0)->Subject()), "first");
}

TEST_F(TNewsFolderSetTest, CancelledAndExpiredArticlesAreHidden)
{
    AddGroup("comp.test", "COMPTEST");
    // Five articles: a question, its reply, a mistake, a cancel of the mistake, and one whose
    // expiry date has long passed.
    AddArticle("comp.test", Article("a@x", "question"));
    AddArticle("comp.test", Article("b@x", "Re: question", "References: <a@x>\n"));
    AddArticle("comp.test", Article("c@x", "mistake"));
    AddArticle("comp.test", Article("d@x", "cmsg cancel <c@x>", "Control: cancel <c@x>\n"));
    AddArticle("comp.test", Article("e@x", "old", "Expires: Sun, 31 Jan 2010 10:00:00 +0000\n"));
    TFolderSet set(std::make_unique<TNewsgroupFolders>());
    set.BuildFolderSet();
    TNewsFolder& group = *NewsOf(set).FindGroup("comp.test");
    // Only the question and its reply are listed, newest first; the cancelled article, the cancel
    // and the expired article are hidden.
    EXPECT_EQ(Listing(set, group), (std::vector<std::string>{"N Re: question", "N question"}));
    const TListMsg& reply = Row(group, "Re: question");
    // The reply is threaded under the question through its References header.
    ASSERT_NE(reply.threadParent, nullptr);
    EXPECT_EQ(S(reply.threadParent->DisplayedMessage()->Subject()), "question");

    // Once the listed articles are read, the hidden ones leave the group not new.
    MarkSummaryRead(Row(group, "question"));
    MarkSummaryRead(Row(group, "Re: question"));
    group.Commit();
    // The record holds all five numbers, the hidden ones too, so the group has nothing new when
    // the spool is loaded again.
    EXPECT_EQ(ReadRecord(), "comp.test 1 2 3 4 5\r\n");
    TFolderSet again(std::make_unique<TNewsgroupFolders>());
    again.BuildFolderSet();
    EXPECT_FALSE(NewsOf(again).FindGroup("comp.test")->HasNewMessages());
}

TEST_F(TNewsFolderSetTest, ReadingMarksCrossPostsAndTheRecordSurvivesARestart)
{
    AddGroup("comp.test", "COMPTEST");
    AddGroup("alt.test", "ALTTEST");
    AddGroup("rec.test", "RECTEST");
    AddArticle("comp.test", Article("other@x", "other"));
    const long inComp = AddArticle("comp.test", Article("cross@x", "cross-posted"));
    const long inAlt = AddArticle("alt.test", Article("cross@x", "cross-posted"));
    AddArticle("rec.test", Article("x@x", "filler"));
    const long inRec = AddArticle("rec.test", Article("cross@x", "cross-posted"));
    // HISTORY gives each message id with the group and number of every copy, and the cross-posted
    // article sits in all three groups: number 2 in comp.test, 1 in alt.test, 2 in rec.test.
    WriteFile(news + "/HISTORY", "<a@x> 1 comp.test 00000001  \n<cross@x> 1796806900 comp.test " +
                                     std::to_string(inComp) + "  alt.test " +
                                     std::to_string(inAlt) + "  rec.test " + std::to_string(inRec) +
                                     "  \n");
    {
        TFolderSet set(std::make_unique<TNewsgroupFolders>());
        set.BuildFolderSet();
        TNewsFolder& comp = *NewsOf(set).FindGroup("comp.test");
        TNewsFolder& alt = *NewsOf(set).FindGroup("alt.test");
        // alt.test is listed, and so loaded, before comp.test is read, while rec.test is never
        // loaded in this set.
        Listing(set, alt);
        Listing(set, comp);
        MarkSummaryRead(Row(comp, "cross-posted"));
        comp.Commit();
        // The copy in the loaded group is read at once.
        EXPECT_EQ(Listing(set, alt), std::vector<std::string>{"- cross-posted"});
        // Marking the article in comp.test also records the copies in alt.test and in the unloaded
        // rec.test, found through HISTORY, with the groups written in sorted order.
        EXPECT_EQ(ReadRecord(), "alt.test 1\r\ncomp.test 2\r\nrec.test 2\r\n");
    }
    TFolderSet set(std::make_unique<TNewsgroupFolders>());
    set.BuildFolderSet();
    // After the restart the record alone makes the cross-post read in both groups, while the other
    // articles stay new.
    EXPECT_EQ(Listing(set, *NewsOf(set).FindGroup("comp.test")),
              (std::vector<std::string>{"N other", "- cross-posted"}));
    EXPECT_EQ(Listing(set, *NewsOf(set).FindGroup("rec.test")),
              (std::vector<std::string>{"N filler", "- cross-posted"}));
    EXPECT_FALSE(NewsOf(set).FindGroup("alt.test")->HasNewMessages());
    EXPECT_TRUE(NewsOf(set).FindGroup("rec.test")->HasNewMessages());
}

TEST_F(TNewsFolderSetTest, WritingTheRecordKeepsWhatOthersWroteMeanwhile)
{
    AddGroup("comp.test", "COMPTEST");
    AddGroup("alt.test", "ALTTEST");
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        AddArticle("comp.test", Article("c" + n, "comp " + n));
    }
    AddArticle("alt.test", Article("a", "alt"));
    // AddArticle numbers comp 0 to comp 2 as 1 to 3, so with 1 recorded, comp 0 lists as read.
    WriteFile(home + "/SNEWS.NRC", "comp.test 1\r\n");
    TFolderSet set(std::make_unique<TNewsgroupFolders>());
    set.BuildFolderSet();
    TNewsFolder& comp = *NewsOf(set).FindGroup("comp.test");
    EXPECT_EQ(Listing(set, comp), (std::vector<std::string>{"N comp 2", "N comp 1", "- comp 0"}));
    // Another reader records an article of each group and a group this spool lacks.
    WriteFile(home + "/SNEWS.NRC", "comp.test 1 3\r\nalt.test 1\r\nfar.away 5 6\r\n");
    MarkSummaryRead(Row(comp, "comp 1"));
    comp.Commit();
    // Commit merges with the record as it is now: comp.test gains 2 beside the other reader's 1
    // and 3, alt.test and far.away, which this spool lacks, are kept, and lines are sorted by
    // group.
    EXPECT_EQ(ReadRecord(), "alt.test 1\r\ncomp.test 1 2 3\r\nfar.away 5 6\r\n");
    // The listing also takes over article 3, read by the other reader.
    EXPECT_EQ(Listing(set, comp), (std::vector<std::string>{"- comp 2", "- comp 1", "- comp 0"}));
}

TEST_F(TNewsFolderSetTest, LongRecordsAreContinuedAndReadBack)
{
    AddGroup("comp.test", "COMPTEST");
    // Thirty articles, numbered 1 to 30, are more than one record line can hold.
    for (int i = 0; i < 30; ++i) {
        const std::string n = std::to_string(i);
        AddArticle("comp.test", Article("c" + n, "s" + n));
    }
    {
        TFolderSet set(std::make_unique<TNewsgroupFolders>());
        set.BuildFolderSet();
        TNewsFolder& comp = *NewsOf(set).FindGroup("comp.test");
        Listing(set, comp);
        for (TListMsg* summary : comp.Summaries())
            MarkSummaryRead(*summary);
        comp.Commit();
    }
    const std::string record = ReadRecord();
    // The long line is continued with a backslash, and no written line exceeds 60 characters.
    EXPECT_NE(record.find("\\ \r\n"), std::string::npos);
    for (const std::string_view line : SplitLines(record))
        EXPECT_LE(line.size(), 60u);
    TFolderSet set(std::make_unique<TNewsgroupFolders>());
    set.BuildFolderSet();
    // Read back, the continued lines cover every article, so nothing is new.
    EXPECT_FALSE(NewsOf(set).FindGroup("comp.test")->HasNewMessages());
}

TEST_F(TNewsFolderSetTest, StoringAnArticle)
{
    AddGroup("Local.group", "LOCALGRP");
    AddGroup("comp.test", "COMPTEST");
    AddArticle("comp.test", Article("a", "first"));
    const std::string activeBefore = ReadFile(news + "/ACTIVE");
    // The subject is padded with blanks, the body holds a second Subject line, and the file ends
    // without a newline.
    WriteFile(dir / "article",
              "From: Some Body <user@kendra.example>\nNewsgroups: comp.test\n"
              "Subject:   Stored article  \nDate: Wed, 09 Dec 2026 09:00:00 +0000\n\n"
              "Subject: not this one\nno line end at the end");
    TFolderSet set(std::make_unique<TNewsgroupFolders>());
    set.BuildFolderSet();
    TNewsFolder& comp = *NewsOf(set).FindGroup("comp.test");
    EXPECT_EQ(Listing(set, comp).size(), 1u);
    const std::string groupBefore = ReadFile(GroupFile("comp.test"));
    // The article number returned is 2, after the one already in the group.
    EXPECT_EQ(NewsOf(set).StoreArticle(comp, (dir / "article").c_str()), 2);
    EXPECT_TRUE(comp.IsChanged());
    // Only comp.test's high number changes, the old list is kept as ACTIVE.bak, and the ACTIVE.$$$
    // lock file is gone afterwards.
    EXPECT_EQ(ReadFile(news + "/ACTIVE"),
              "Local.group LOCALGRP 00000001 00000000 y\ncomp.test COMPTEST 00000001 00000002 y\n");
    EXPECT_EQ(ReadFile(news + "/ACTIVE.bak"), activeBefore);
    EXPECT_FALSE(std::filesystem::exists(news + "/ACTIVE.$$$"));
    // A newline is added before the end line because the article lacked one.
    EXPECT_EQ(ReadFile(GroupFile("comp.test")),
              groupBefore + ReadFile(dir / "article") + "\n@@@@END\n");
    const std::string index = ReadFile(GroupFile("comp.test") + ".IDX");
    // Takes the last index line by searching back from the newline before the final one.
    const std::string last = index.substr(index.rfind('\n', index.size() - 2) + 1);
    char expectedStart[32];
    std::snprintf(expectedStart, sizeof expectedStart, "%08zu 00000002 ", groupBefore.size());
    // The first 18 characters are the offset, which is the group file's former size where the
    // article begins, and the number 2, each field eight digits and a blank.
    EXPECT_EQ(last.substr(0, 18), expectedStart);
    // The subject comes from the header, trimmed, not from the Subject line in the body.
    EXPECT_EQ(last.substr(last.size() - 17), "  Stored article\n");
    EXPECT_EQ(Listing(set, comp), (std::vector<std::string>{"N Stored article", "N first"}));

    TNewsFolder& local = *NewsOf(set).FindGroup("Local.group");
    // Each group counts on its own, so Local.group's first article is number 1.
    EXPECT_EQ(NewsOf(set).StoreArticle(local, (dir / "article").c_str()), 1);
    EXPECT_TRUE(local.IsLocal());
}

// A fresh spool lists its groups before anything was delivered to them: no
// group directory, group file or index yet. Such a group is empty, and the
// first article stored creates its files.
TEST_F(TNewsFolderSetTest, AFreshGroupGetsItsFilesWithTheFirstArticle)
{
    // Removing NEWSBASE leaves the group without a directory, group file or index.
    std::filesystem::remove_all(news + "/NEWSBASE");
    WriteFile(news + "/ACTIVE", "Local.notes localnot 00000001 00000000 y\n");
    const std::string article = Article("a", "first words");
    WriteFile(dir / "article", article);
    TFolderSet set(std::make_unique<TNewsgroupFolders>());
    set.BuildFolderSet();
    TNewsFolder& notes = *NewsOf(set).FindGroup("Local.notes");
    EXPECT_TRUE(Listing(set, notes).empty());
    EXPECT_EQ(NewsOf(set).StoreArticle(notes, (dir / "article").c_str()), 1);
    // No box appears, because missing files count as an empty group, not as an error.
    EXPECT_TRUE(prompter.boxes.empty());
    const std::string groupFile = news + "/NEWSBASE/localnot";
    EXPECT_EQ(ReadFile(groupFile), article + "@@@@END\n");
    EXPECT_EQ(ReadFile(groupFile + ".IDX").substr(0, 18), "00000000 00000001 ");
    EXPECT_EQ(ReadFile(news + "/ACTIVE"), "Local.notes localnot 00000001 00000001 y\n");
    EXPECT_FALSE(std::filesystem::exists(news + "/ACTIVE.$$$"));
    EXPECT_EQ(Listing(set, notes), (std::vector<std::string>{"N first words"}));
    // The second store uses the files the first one created and gets number 2.
    EXPECT_EQ(NewsOf(set).StoreArticle(notes, (dir / "article").c_str()), 2);
}

TEST_F(TNewsFolderSetTest, StoringFailsWithoutLeavingTraces)
{
    AddGroup("comp.test", "COMPTEST");
    AddGroup("alt.test", "ALTTEST");
    WriteFile(dir / "article", Article("a", "s"));
    TFolderSet set(std::make_unique<TNewsgroupFolders>());
    set.BuildFolderSet();
    TNewsFolder& comp = *NewsOf(set).FindGroup("comp.test");
    TNewsFolder& alt = *NewsOf(set).FindGroup("alt.test");
    const std::string active = ReadFile(news + "/ACTIVE");

    // Another writer holds the spool: the user is asked and gives up.
    WriteFile(news + "/ACTIVE.$$$", "");
    prompter.answers = {Id::Cancel};
    EXPECT_EQ(NewsOf(set).StoreArticle(comp, (dir / "article").c_str()), -1);
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].caption, "File Error");
    EXPECT_EQ(prompter.boxes[0].text,
              "Cannot access Newsgroup: comp.test\nProblem: Sharing or protection error.\nFile: " +
                  news + "/ACTIVE.$$$");
    EXPECT_TRUE(std::filesystem::exists(news + "/ACTIVE.$$$"));
    std::filesystem::remove(news + "/ACTIVE.$$$");

    // A group file that cannot be written: the lock is given back, nothing changed.
    std::filesystem::remove(GroupFile("alt.test"));
    std::filesystem::create_directory(GroupFile("alt.test"));
    prompter.answers = {Id::Cancel};
    EXPECT_EQ(NewsOf(set).StoreArticle(alt, (dir / "article").c_str()), -1);
    EXPECT_NE(prompter.boxes.back().text.find("File: " + GroupFile("alt.test")), std::string::npos);
    // The group vanished from the active list; a missing article file.
    WriteFile(news + "/ACTIVE", "alt.test ALTTEST 00000001 00000000 y\n");
    EXPECT_EQ(NewsOf(set).StoreArticle(comp, (dir / "article").c_str()), -1);
    WriteFile(news + "/ACTIVE", active);
    EXPECT_EQ(NewsOf(set).StoreArticle(comp, (dir / "missing").c_str()), -1);

    // After all these failures ACTIVE is unchanged, no lock remains and comp.test's files are
    // still empty.
    EXPECT_EQ(ReadFile(news + "/ACTIVE"), active);
    EXPECT_FALSE(std::filesystem::exists(news + "/ACTIVE.$$$"));
    EXPECT_EQ(ReadFile(GroupFile("comp.test")), "");
    EXPECT_EQ(ReadFile(GroupFile("comp.test") + ".IDX"), "");
}

TEST_F(TNewsFolderSetTest, SpoolAccessRetriesSharingErrorsSilently)
{
    int calls = 0;
    // EACCES counts as a sharing error, so 49 failures are retried without any box and the
    // descriptor from the 50th call is returned.
    const int fd = SpoolAccessRetry("comp.test", "/x", [&calls] {
        if (++calls < 50) {
            errno = EACCES;
            return -1;
        }
        return ::open("/dev/null", O_RDONLY);
    });
    ASSERT_GE(fd, 0);
    ::close(fd);
    EXPECT_TRUE(prompter.boxes.empty());

    // Any other error is reported at once; Retry tries again.
    calls = 0;
    // EMFILE is reported at once, and each Retry calls again; two Retry answers and a Cancel make
    // three calls and three boxes, and the result is -1.
    prompter.answers = {Id::Retry, Id::Retry, Id::Cancel};
    EXPECT_EQ(SpoolAccessRetry("comp.test", "/x",
                               [&calls] {
                                   ++calls;
                                   errno = EMFILE;
                                   return -1;
                               }),
              -1);
    EXPECT_EQ(calls, 3);
    ASSERT_EQ(prompter.boxes.size(), 3u);
    EXPECT_NE(prompter.boxes[0].text.find("Too many open files."), std::string::npos);
}

} // namespace

namespace {

// Another program changes the active list while the article is being
// stored: the user is asked about the group file that cannot be opened and,
// meanwhile, the news system adds a group and puts the file right.
class TBusySpoolPrompter : public TRecordingPrompter
{
public:
    std::function<void()> meanwhile;

    // Records the box, then runs meanwhile so that the spool changes while the user is being
    // asked, and always answers Retry.
    int MessageBox(const String& text, const String& caption, unsigned style) override
    {
        TRecordingPrompter::MessageBox(text, caption, style);
        meanwhile();
        return Id::Retry;
    }
};

TEST_F(TNewsFolderSetTest, StoringKeepsWhatAnotherProgramWroteIntoTheActiveList)
{
    AddGroup("comp.test", "COMPTEST");
    WriteFile(dir / "article", Article("a", "s"));
    TFolderSet set(std::make_unique<TNewsgroupFolders>());
    set.BuildFolderSet();
    // Replacing the group file with a directory makes the first attempt fail and ask the user.
    std::filesystem::remove(GroupFile("comp.test"));
    std::filesystem::create_directory(GroupFile("comp.test"));
    TBusySpoolPrompter busy;
    // During the question another program appends alt.new to the active list and puts the group
    // file back.
    busy.meanwhile = [this] {
        WriteFile(news + "/ACTIVE",
                  ReadFile(news + "/ACTIVE") + "alt.new ALTNEW 00000001 00000007 y\n");
        std::filesystem::remove(GroupFile("comp.test"));
        WriteFile(GroupFile("comp.test"), "");
    };
    EXPECT_EQ(
        NewsOf(set).StoreArticle(*NewsOf(set).FindGroup("comp.test"), (dir / "article").c_str()),
        1);
    // The retry succeeds, so only one box appears.
    EXPECT_EQ(busy.boxes.size(), 1u);
    // The active list written after the retry keeps the line appended meanwhile, and only
    // comp.test's high number changes.
    EXPECT_EQ(ReadFile(news + "/ACTIVE"),
              "comp.test COMPTEST 00000001 00000001 y\nalt.new ALTNEW 00000001 00000007 y\n");
}

} // namespace
