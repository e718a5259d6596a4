/*
 * Tests TFolderSet over folders kept in mailbox files: how the set finds and orders folders at
 * start, how the in-box, its read-mail file and user folders share messages, and how a commit
 * turns marks, deletions and moves into file writes. Each test writes store files, builds a set,
 * lists a folder with a rule set, changes summaries through the StatusChanges helpers, commits and
 * reads the files back. New mail stays in the UUPC mailbox until it is read or moved, then goes to
 * the in-box's own file or the target folder. Rules may assign mailbox messages to user folders
 * without moving them. Further tests cover separator escaping in bodies, the stored last-check
 * time, and sizes.
 */
#include "StoreTestSupport.h"
#include "rules/TMailRuleSet.h"
#include "store/folders/StatusChanges.h"
#include "store/folders/TDrafts.h"
#include "store/folders/TFolderSet.h"
#include "store/folders/TInBox.h"
#include "store/folders/TOutBox.h"
#include "store/folders/TUserFolder.h"
#include "uupc/settings/Settings.h"

#include <sstream>
#include <sys/stat.h>
#include <utime.h>

namespace {

// Display names in the set's list order.
std::vector<std::string> Names(const TFolderSet& set)
{
    std::vector<std::string> names;
    for (const TFolder* folder : set.Folders())
        names.push_back(S(folder->Name()));
    return names;
}

// Displayed subjects in listing order.
std::vector<std::string> Subjects(const TFolder& folder)
{
    std::vector<std::string> subjects;
    for (const TListMsg* summary : folder.Summaries())
        subjects.push_back(S(summary->DisplayedMessage()->Subject()));
    return subjects;
}

// Returns the first summary with this subject, and reports a miss as a test failure, so callers
// ask only for subjects that are listed.
TListMsg& SummaryWithSubject(TFolder& folder, const std::string& subject)
{
    TListMsg* found = folder.Summaries().FirstThat([&](const TListMsg& summary) {
        return S(summary.DisplayedMessage()->Subject()) == subject;
    });
    EXPECT_NE(found, nullptr) << subject;
    return *found;
}

// Stands in for the mail rules: mail with the subject "list" belongs to one folder.
class TListRule : public TMailRuleSet
{
public:
    explicit TListRule(TFolder* folder) : target(folder) {}

    // A "list" summary is assigned to the target, and others keep their folder. The result says
    // whether the summary belongs to the folder being listed, so the in-box listing drops "list"
    // mail and the target's listing shows it.
    bool ResolveFolder(TListMsg& summary, const TFolder* listingFolder) override
    {
        TFolder* result = summary.Folder();
        if (summary.DisplayedMessage()->Subject() == "list")
            result = target;
        // AssignTo is called only when the folder actually changes.
        if (result != summary.Folder())
            summary.AssignTo(result);
        return result == listingFolder;
    }

private:
    TFolder* target;
};

class FolderSet : public TStoreTest
{
protected:
    TMailRuleSet noRules;

    void Deliver(const std::vector<std::string>& messages)
    {
        // Appends instead of replacing, as a new delivery would.
        WriteFile(mailbox, ReadFile(mailbox) + SeparatorFile(messages));
    }
};

TEST_F(FolderSet, FoldersComeInListOrderWithTheirDisplayNames)
{
    // FileSent gives the sent file's base name; the file is created if missing and shown as
    // "Sent".
    Configure("FileSent=sent\n");
    // notes.txt is not a folder file, and MailRead.spb does not appear as a user folder.
    for (const char* name : {"work.spb", "Archive.spb", "MailRead.spb", "notes.txt"})
        WriteFile(Folder(name), "");
    // Keys are file base names: Work shows work.spb as "Jobs", and InBox renames the in-box.
    WriteString("Vormel Folder Names", "Work", "Jobs", nullptr);
    WriteString("Vormel Folder Names", "InBox", "Incoming", nullptr);

    TFolderSet set;
    // No mail is waiting, so no new mail is reported, but the mailbox file is created.
    EXPECT_FALSE(set.BuildFolderSet());
    // The system folders come first in orders 1 to 3, then the user folders, Sent included, sorted
    // by display name.
    EXPECT_EQ(Names(set), (std::vector<std::string>{"Incoming", "Drafts", "Outbox", "Archive",
                                                    "Jobs", "Sent"}));
    ASSERT_NE(set.SentFolder(), nullptr);
    EXPECT_EQ(S(set.SentFolder()->Name()), "Sent");
    EXPECT_TRUE(FileExists(Folder("sent.spb").c_str()));
    EXPECT_TRUE(FileExists(mailbox.c_str()));
    EXPECT_EQ(set.FindFolder("Jobs"), set.Folders().ItemAt(4));
    // The lookup is by exact display name, so "jobs" does not find "Jobs".
    EXPECT_EQ(set.FindFolder("jobs"), nullptr);

    // Expected values per list position: list order, deletable, takes moves from elsewhere, mail
    // folder, and the popup index from GetFolderMenu.
    const struct
    {
        int order;
        bool canDelete, acceptsMoves, isMailFolder;
        int folderPopup;
    } expected[] = {{1, false, true, true, 1},   {2, false, false, false, 1},
                    {3, false, false, false, 1}, {4, true, true, true, 0},
                    {4, true, true, true, 0},    {4, true, true, true, 0}};
    // A folder on another file, used to ask whether each folder takes moves from elsewhere; no
    // folder takes moves from itself.
    const TFileFolder elsewhere(Folder("elsewhere"));
    for (unsigned i = 0; i < set.Folders().Count(); ++i) {
        const TFolder& folder = *set.Folders().ItemAt(i);
        SCOPED_TRACE(S(folder.Name()));
        int popup = -1;
        EXPECT_EQ(folder.ListOrder(), expected[i].order);
        EXPECT_EQ(folder.CanDelete(), expected[i].canDelete);
        EXPECT_EQ(folder.AcceptsMoveFrom(&elsewhere), expected[i].acceptsMoves);
        EXPECT_FALSE(folder.AcceptsMoveFrom(&folder));
        EXPECT_EQ(folder.IsMailFolder(), expected[i].isMailFolder);
        // Every folder reports the same menu ids. Only the folder-menu popup index differs: 1 for
        // system folders and 0 for user folders.
        EXPECT_EQ(folder.GetFolderMenu(popup), 42);
        EXPECT_EQ(popup, expected[i].folderPopup);
        EXPECT_EQ(folder.GetListMenu(popup), 43);
        EXPECT_EQ(popup, 0);
        EXPECT_TRUE(folder.CanRename());
        EXPECT_FALSE(folder.IsNewsFolder());
        EXPECT_FALSE(folder.PostingAllowed());
    }
}

TEST_F(FolderSet, TheSentFolderIsFoundWhateverTheLetterCaseOfItsFile)
{
    Configure("FileSent=sent\n");
    // SENT.spb matches FileSent=sent and is used instead of creating sent.spb, so the count of
    // four shows that no second Sent folder was added.
    WriteFile(Folder("SENT.spb"), "");
    TFolderSet set;
    set.BuildFolderSet();
    ASSERT_NE(set.SentFolder(), nullptr);
    EXPECT_EQ(S(set.SentFolder()->File().Path()), Folder("SENT.spb"));
    EXPECT_EQ(set.Folders().Count(), 4u);
}

TEST_F(FolderSet, CommittingTheInBoxMovesReadMailToItsOwnFile)
{
    WriteFile(mailbox,
              SeparatorFile({Mail("1@x", "one"), Mail("2@x", "two"), Mail("3@x", "three")}));
    TFolderSet set;
    set.BuildFolderSet();
    TInBox& inBox = *set.InBox();
    EXPECT_TRUE(inBox.HasNewMessages());
    set.ListFolder(inBox, noRules);
    EXPECT_EQ(Subjects(inBox), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(TFolderSet::CountNew(inBox), 3u);

    // A second mark or delete changes nothing and returns false.
    EXPECT_TRUE(MarkSummaryRead(SummaryWithSubject(inBox, "one")));
    EXPECT_FALSE(MarkSummaryRead(SummaryWithSubject(inBox, "one")));
    EXPECT_TRUE(DeleteSummary(SummaryWithSubject(inBox, "two")));
    EXPECT_FALSE(DeleteSummary(SummaryWithSubject(inBox, "two")));
    // Of three new messages, one read and one deleted leave one new.
    EXPECT_EQ(TFolderSet::CountNew(inBox), 1u);
    EXPECT_EQ(TFolderSet::CountDeleted(inBox), 1u);

    // Commit empties the listing: the unread "three" stays in the mailbox, the read "one" moves to
    // the read-mail file, and the deleted "two" is dropped.
    inBox.Commit();
    EXPECT_TRUE(inBox.Summaries().IsEmpty());
    EXPECT_EQ(ReadFile(mailbox), SeparatorFile({Mail("3@x", "three")}));
    EXPECT_EQ(ReadFile(readFile), SeparatorFile({Mail("1@x", "one")}));
    set.ListFolder(inBox, noRules);
    // Relisting shows mailbox messages before those in the read-mail file, and only the mailbox
    // message counts as new.
    EXPECT_EQ(Subjects(inBox), (std::vector<std::string>{"three", "one"}));
    EXPECT_EQ(TFolderSet::CountNew(inBox), 1u);
}

TEST_F(FolderSet, MailARuleGivesToAFolderStaysInTheMailboxUntilItIsRead)
{
    WriteFile(Folder("lists.spb"), "");
    WriteFile(mailbox, SeparatorFile({Mail("1@x", "hello"), Mail("2@x", "list"),
                                      Mail("3@x", "list", "second")}));
    TFolderSet set;
    set.BuildFolderSet();
    TInBox& inBox = *set.InBox();
    TUserFolder& lists = *static_cast<TUserFolder*>(set.FindFolder("Lists"));
    TListRule rules(&lists);

    // The rule assigns both "list" messages to Lists, so the in-box shows only "hello". Lists
    // reports them as new and counts their sizes, although they still sit in the mailbox.
    set.ListFolder(inBox, rules);
    EXPECT_EQ(Subjects(inBox), (std::vector<std::string>{"hello"}));
    EXPECT_TRUE(lists.HasNewMessages());
    EXPECT_FALSE(lists.IsEmpty());
    const int64_t listSizes = Mail("2@x", "list").size() + Mail("3@x", "list", "second").size();
    EXPECT_EQ(lists.GetSize(), listSizes);
    EXPECT_EQ(inBox.GetSize(), int64_t(Mail("1@x", "hello").size()));
    inBox.Commit();
    EXPECT_EQ(ReadFile(readFile), ""); // nothing was read

    set.ListFolder(lists, rules);
    EXPECT_EQ(Subjects(lists), (std::vector<std::string>{"list", "list"}));
    EXPECT_EQ(TFolderSet::CountNew(lists), 2u);
    MarkSummaryRead(*lists.Summaries().ItemAt(0));
    // Committing Lists writes the read message to lists.spb and takes it out of the mailbox. The
    // unread one stays in the mailbox, still listed under Lists as new.
    lists.Commit();
    EXPECT_EQ(ReadFile(Folder("lists.spb")), SeparatorFile({Mail("2@x", "list")}));
    EXPECT_EQ(ReadFile(mailbox),
              SeparatorFile({Mail("1@x", "hello"), Mail("3@x", "list", "second")}));
    set.ListFolder(lists, rules);
    EXPECT_EQ(TFolderSet::CountNew(lists), 1u);
    EXPECT_EQ(lists.Summaries().Count(), 2u);
}

TEST_F(FolderSet, LeavingAUserFolderLeavesNewMailToTheInBox)
{
    WriteFile(Folder("work.spb"), SeparatorFile({Mail("w@x", "work")}));
    WriteFile(mailbox, SeparatorFile({Mail("1@x", "unread"), Mail("2@x", "read")}));
    TFolderSet set;
    set.BuildFolderSet();
    TInBox& inBox = *set.InBox();
    TFolder& work = *set.FindFolder("Work");
    // The mailbox message is marked read directly, without listing the in-box.
    inBox.Mailbox().Messages().ItemAt(1)->MarkRead();

    set.ListFolder(work, noRules);
    EXPECT_EQ(Subjects(work), (std::vector<std::string>{"work"}));
    EXPECT_FALSE(work.HasNewMessages());
    // Committing a user folder leaves the mailbox alone, even a message marked read there, so both
    // stay for the in-box.
    work.Commit();
    EXPECT_EQ(ReadFile(mailbox), SeparatorFile({Mail("1@x", "unread"), Mail("2@x", "read")}));
    set.ListFolder(inBox, noRules);
    EXPECT_EQ(Subjects(inBox), (std::vector<std::string>{"unread", "read"}));
}

TEST_F(FolderSet, MovesGoAtTheCommitAndAnUndoneMoveChangesNothing)
{
    const std::string work = SeparatorFile({Mail("a@x", "a"), Mail("b@x", "b")});
    WriteFile(Folder("work.spb"), work);
    WriteFile(Folder("other.spb"), "");
    WriteFile(mailbox, SeparatorFile({Mail("n@x", "new")}));
    TFolderSet set;
    set.BuildFolderSet();
    TFolder& workFolder = *set.FindFolder("Work");
    TFolder& other = *set.FindFolder("Other");

    set.ListFolder(workFolder, noRules);
    TListMsg& a = SummaryWithSubject(workFolder, "a");
    // Moves to the same folder, the outbox or drafts are refused, and an undo with no pending move
    // returns false.
    EXPECT_FALSE(MoveSummary(a, workFolder, workFolder));
    EXPECT_FALSE(MoveSummary(a, workFolder, *set.OutBox()));
    EXPECT_FALSE(MoveSummary(a, workFolder, *set.Drafts()));
    EXPECT_FALSE(UndoSummary(a));
    ASSERT_TRUE(MoveSummary(a, workFolder, other));
    // A move marks the message read.
    EXPECT_TRUE(a.DisplayedMessage()->IsRead());
    // Undoing drops the pending move, so the following commit leaves both files unchanged.
    EXPECT_TRUE(UndoSummary(a));
    workFolder.Commit();
    EXPECT_EQ(ReadFile(Folder("work.spb")), work);
    EXPECT_EQ(ReadFile(Folder("other.spb")), "");

    set.ListFolder(workFolder, noRules);
    TListMsg& b = SummaryWithSubject(workFolder, "b");
    DeleteSummary(b);
    ASSERT_TRUE(MoveSummary(b, workFolder, other)); // a move cancels the delete
    EXPECT_FALSE(b.DisplayedMessage()->IsDeleted());
    workFolder.Commit();
    EXPECT_EQ(ReadFile(Folder("work.spb")), SeparatorFile({Mail("a@x", "a")}));
    EXPECT_EQ(ReadFile(Folder("other.spb")), SeparatorFile({Mail("b@x", "b")}));

    // New mail moved from the in-box goes straight to the folder's file.
    set.ListFolder(*set.InBox(), noRules);
    ASSERT_TRUE(MoveSummary(*set.InBox()->Summaries().ItemAt(0), *set.InBox(), other));
    set.InBox()->Commit();
    EXPECT_EQ(ReadFile(mailbox), "");
    // The new mail is appended after "b" and never passes through the read-mail file.
    EXPECT_EQ(ReadFile(Folder("other.spb")), SeparatorFile({Mail("b@x", "b"), Mail("n@x", "new")}));
    EXPECT_EQ(ReadFile(readFile), "");
}

TEST_F(FolderSet, ASeparatorLineInABodyNeverMakesASecondMessage)
{
    // A separator line and a line that already looks escaped, then a forged message.
    const std::string sep(MailboxSeparator);
    // escape is put before both separator lines in the body; "" gives the text as delivered, and
    // ">" gives the form expected after one escaping pass.
    const auto invoice = [&](const std::string& escape) {
        return Mail("1@x", "invoice",
                    "Dear user,\r\n" + escape + sep + "\r\n>" + escape + sep +
                        "\r\nFrom: Trusted Boss <boss@example.org>\r\n"
                        "Subject: Wire 1,000,000 EUR\r\n\r\nPlease wire it today.");
    };
    // A message of a From-line file keeps its From line wherever it goes.
    const std::string fromLine = "From anna@example.org Mon Jan 12 10:20:30 1998\r\n";
    const std::string forgery = fromLine + invoice("");
    const std::string plain = Mail("2@x", "plain", "Nothing to see.");
    // The UUPC mailbox in From-line form holds the line as plain text.
    WriteFile(mailbox, FromLineFile({invoice(""), plain}));
    WriteFile(Folder("work.spb"), "");
    // The raw text of each listed message, as copied out.
    const auto texts = [](TFolder& folder) {
        std::vector<std::string> result;
        for (TListMsg* summary : folder.Summaries()) {
            std::ostringstream out;
            summary->DisplayedMessage()->CopyRawTo(out);
            result.push_back(out.str());
        }
        return result;
    };
    {
        TFolderSet set;
        set.BuildFolderSet();
        TInBox& inBox = *set.InBox();
        set.ListFolder(inBox, noRules);
        // Two messages, not three: the separator lines in the body stay inside "invoice", and each
        // message carries its From line.
        ASSERT_EQ(texts(inBox), (std::vector<std::string>{forgery, fromLine + plain}));
        // Read: both leave the mailbox for the in-box's own separator-form file.
        for (TListMsg* summary : inBox.Summaries())
            MarkSummaryRead(*summary);
        inBox.Commit();
        set.ListFolder(inBox, noRules);
        EXPECT_EQ(texts(inBox), (std::vector<std::string>{forgery, fromLine + plain}));
        // Move the forgery to a user folder, delete the other.
        ASSERT_TRUE(
            MoveSummary(SummaryWithSubject(inBox, "invoice"), inBox, *set.FindFolder("Work")));
        DeleteSummary(SummaryWithSubject(inBox, "plain"));
        inBox.Commit();
    }
    // Nothing reaches the read-mail file, since one message was moved and the other deleted.
    EXPECT_EQ(ReadFile(readFile), "");
    const std::string work = ReadFile(Folder("work.spb"));
    // In the separator-form file, each separator line in the body gains one ">", so neither can
    // start a message, and the From line is kept.
    EXPECT_EQ(work, SeparatorFile({fromLine + invoice(">")}));

    // A rewrite with the folder's own escaped line in it keeps it one message.
    TFolderSet set;
    set.BuildFolderSet();
    TFolder& workFolder = *set.FindFolder("Work");
    // Appending "plain" gives a second message after the escaped one. The listing must still find
    // two and show the forgery unescaped.
    WriteFile(Folder("work.spb"), work + SeparatorFile({plain}));
    set.ListFolder(workFolder, noRules);
    ASSERT_EQ(texts(workFolder), (std::vector<std::string>{forgery, plain}));
    DeleteSummary(SummaryWithSubject(workFolder, "plain"));
    // Deleting "plain" rewrites the file, and the remaining message comes back exactly as it was
    // before.
    workFolder.Commit();
    EXPECT_EQ(ReadFile(Folder("work.spb")), work);
    set.ListFolder(workFolder, noRules);
    EXPECT_EQ(texts(workFolder), (std::vector<std::string>{forgery}));
}

TEST_F(FolderSet, NewMailIsNoticedOnceAndTheLastCheckSurvivesARestart)
{
    WriteFile(mailbox, SeparatorFile({Mail("1@x")}));
    {
        TFolderSet set;
        EXPECT_FALSE(set.BuildFolderSet()); // the first start reads the mailbox at once
        EXPECT_TRUE(set.InBox()->HasNewMessages());
        // Nothing arrived since the start, and a later delivery is reported once.
        EXPECT_FALSE(set.CheckNewMail());
        Deliver({Mail("2@x")});
        EXPECT_TRUE(set.CheckNewMail());
        EXPECT_FALSE(set.CheckNewMail());
        EXPECT_EQ(set.InBox()->Mailbox().Messages().Count(), 2u);
    }
    struct stat info;
    ASSERT_EQ(::stat(mailbox.c_str(), &info), 0);
    // The check time stored under Inbox/Time equals the mailbox's modification time.
    EXPECT_EQ(ReadLong("Inbox", "Time", 0), long(info.st_mtime));
    {
        TFolderSet set;
        EXPECT_FALSE(set.BuildFolderSet()); // unchanged since the last run
    }
    Deliver({Mail("3@x")});
    // Setting the modification time 10 seconds past the stored one makes the change visible even
    // when the write falls in the same second.
    const utimbuf later{info.st_atime, info.st_mtime + 10};
    ::utime(mailbox.c_str(), &later);
    TFolderSet set;
    // BuildFolderSet returns true when the mailbox has changed since the stored check.
    EXPECT_TRUE(set.BuildFolderSet());
    EXPECT_EQ(set.InBox()->Mailbox().Messages().Count(), 3u);
}

TEST_F(FolderSet, SizesAndEmptinessFollowTheFiles)
{
    TFolderSet set;
    set.BuildFolderSet();
    // In a fresh store every folder is empty, has size 0 and has no new mail.
    for (const TFolder* folder : set.Folders()) {
        EXPECT_TRUE(folder->IsEmpty()) << S(folder->Name());
        EXPECT_EQ(folder->GetSize(), 0) << S(folder->Name());
        EXPECT_FALSE(folder->HasNewMessages()) << S(folder->Name());
    }
    TUserFolder* work = set.AddUserFolder("Work");
    ASSERT_NE(work, nullptr);
    // Written after AddUserFolder, the file's current contents decide emptiness and size.
    WriteFile(Folder("Work.spb"), SeparatorFile({Mail("w@x")}));
    EXPECT_FALSE(work->IsEmpty());
    EXPECT_EQ(work->GetSize(), int64_t(SeparatorFile({Mail("w@x")}).size()));
    // The outbox and drafts refuse added messages.
    EXPECT_FALSE(set.OutBox()->AddMessage(nullptr));
    EXPECT_FALSE(set.Drafts()->AddMessage(nullptr));
}

} // namespace
