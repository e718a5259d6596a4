/*
 * Tests folders whose messages are separate files: the outbox, built from spooled mail jobs, and
 * the drafts folder, built from draft temp files, both listed through TFolderOfFiles. QueueJob
 * writes jobs in the spool's layout, and ReadOutboxJob reads them back. The folder set then lists
 * only the user's own mail, sums its size and deletes every file of a job when a deleted summary
 * is committed. A test subclass of TFolderOfFiles is fed hand-made messages to check that a cancel
 * message hides what it cancels.
 */
#include "StoreTestSupport.h"
#include "rules/TMailRuleSet.h"
#include "store/files/OutboxJob.h"
#include "store/folders/StatusChanges.h"
#include "store/folders/TDrafts.h"
#include "store/folders/TFolderSet.h"
#include "store/folders/TOutBox.h"
#include "uupc/import/ImportName.h"

#include <algorithm>

namespace {

// Collects the displayed subjects of a folder's summaries in listing order.
std::vector<std::string> Subjects(const TFolder& folder)
{
    std::vector<std::string> subjects;
    for (const TListMsg* summary : folder.Summaries())
        subjects.push_back(S(summary->DisplayedMessage()->Subject()));
    return subjects;
}

class FolderOfFiles : public TStoreTest
{
protected:
    TMailRuleSet noRules;

    // Full paths of the three spool files that make up one job.
    struct TJobFiles
    {
        std::string command, data, execute;
    };

    // Queues a mail job as the spool keeps it: the command file names the
    // data and execute files by their spool names.
    TJobFiles QueueJob(const std::string& sequence, const std::string& message)
    {
        // Spool names of the two files; they differ by one letter, and the sequence keeps jobs
        // apart.
        const std::string dataName = "D.kendra" + sequence;
        const std::string executeName = "D.kendrX" + sequence;
        // The command file sits at a fixed path under hub/C, while ImportPath maps the data and
        // execute spool names to the paths where those files are stored, so neither is kept under
        // its spool name.
        TJobFiles job{spool + "/hub/C/C.hub" + sequence,
                      spool + "/" + S(ImportPath(dataName.c_str(), "hub")),
                      spool + "/" + S(ImportPath(executeName.c_str(), "hub"))};
        // The mapped directory may not exist yet in a fresh spool.
        std::filesystem::create_directories(std::filesystem::path(job.data).parent_path());
        // In each S line the fifth field repeats the spool name, which ReadOutboxJob maps back to
        // the stored path checked in the first test.
        WriteFile(job.command, "S " + dataName + " D.kendra" + sequence + " user - " + dataName +
                                   " 0666 user\nS " + executeName + " X.kendra" + sequence +
                                   " user - " + executeName + " 0666 user\n");
        WriteFile(job.data, message);
        WriteFile(job.execute, "U user kendra\nC rmail anna@example.org\n");
        return job;
    }
};

TEST_F(FolderOfFiles, TheCommandFileNamesTheJobsFilesByTheirDosNames)
{
    const TJobFiles files = QueueJob("A0001", "Subject: x\r\n\r\n");
    EXPECT_NE(files.data.find("/hub/D/"), std::string::npos); // a mapped name, not D.kendraA0001
    TOutboxJob job;
    ASSERT_TRUE(ReadOutboxJob(files.command.c_str(), spool.c_str(), "hub", job));
    EXPECT_EQ(S(job.dataFile), files.data);
    EXPECT_EQ(S(job.executeFile), files.execute);

    // Without a spool name the source name is used; names leaving the spool are not.
    WriteFile(spool + "/hub/C/C.plain", "E ignored line\nS D.plain D.plain user -\n"
                                        "S ../../etc/x X.plain user -\n");
    // In C.plain the E line is skipped, and the first S line has no spool-name field, so its
    // source name is taken under the spool root. The second S line's name leads out of the spool,
    // so no execute file is set.
    ASSERT_TRUE(ReadOutboxJob((spool + "/hub/C/C.plain").c_str(), spool.c_str(), "hub", job));
    EXPECT_EQ(S(job.dataFile), spool + "/D.plain");
    EXPECT_EQ(S(job.executeFile), "");
    // A missing command file makes the read fail.
    EXPECT_FALSE(ReadOutboxJob((spool + "/hub/C/missing").c_str(), spool.c_str(), "hub", job));
}

TEST_F(FolderOfFiles, TheOutboxListsTheUsersOwnJobs)
{
    const std::string own = "From: Some Body <user@kendra.example>\r\nTo: anna@example.org\r\n"
                            "Subject: own\r\n\r\nbody\r\n";
    const TJobFiles ownJob = QueueJob("A0001", own);
    // Only "own" and "resent" are expected. So a Resent-From, when present, decides over From, and
    // a job whose data file is gone is dropped without a message box.
    QueueJob("A0002", "From: Someone <else@kendra.example>\r\nSubject: foreign\r\n\r\n");
    QueueJob("A0003", "From: Someone <else@kendra.example>\r\nResent-From: "
                      "user@kendra.example\r\nSubject: resent\r\n\r\n");
    QueueJob("A0004", "Resent-From: else@kendra.example\r\nFrom: user@kendra.example\r\n"
                      "Subject: resent by another\r\n\r\n");
    const TJobFiles gone = QueueJob("A0005", "From: user@kendra.example\r\nSubject: gone\r\n\r\n");
    std::remove(gone.data.c_str());

    TFolderSet set;
    set.BuildFolderSet();
    TOutBox& outBox = *set.OutBox();
    EXPECT_FALSE(outBox.IsEmpty());
    set.ListFolder(outBox, noRules);
    std::vector<std::string> subjects = Subjects(outBox);
    std::sort(subjects.begin(), subjects.end());
    EXPECT_EQ(subjects, (std::vector<std::string>{"own", "resent"}));
    EXPECT_TRUE(prompter.boxes.empty());
    EXPECT_FALSE(outBox.HasNewMessages());
    // The size adds up the data files of the two listed jobs only.
    EXPECT_EQ(outBox.GetSize(),
              int64_t(own.size() +
                      FileSize((spool + "/" + S(ImportPath("D.kendraA0003", "hub"))).c_str())));

    TListMsg* ownSummary = outBox.Summaries().FirstThat(
        [](const TListMsg& s) { return s.DisplayedMessage()->Subject() == "own"; });
    // Deleting only marks the summary, and the command file stays until Commit removes all three
    // files of the job.
    ASSERT_TRUE(DeleteSummary(*ownSummary));
    EXPECT_TRUE(FileExists(ownJob.command.c_str()));
    outBox.Commit();
    for (const std::string& file : {ownJob.command, ownJob.data, ownJob.execute})
        EXPECT_FALSE(FileExists(file.c_str())) << file;
    // After relisting, only the foreign-sent "resent" job remains.
    set.ListFolder(outBox, noRules);
    EXPECT_EQ(Subjects(outBox), (std::vector<std::string>{"resent"}));
}

TEST_F(FolderOfFiles, AnEmptySpoolIsAnEmptyOutbox)
{
    TFolderSet set;
    set.BuildFolderSet();
    // With no job files, the outbox is empty before and after listing, and its size is 0.
    EXPECT_TRUE(set.OutBox()->IsEmpty());
    set.ListFolder(*set.OutBox(), noRules);
    EXPECT_TRUE(set.OutBox()->Summaries().IsEmpty());
    EXPECT_EQ(set.OutBox()->GetSize(), 0);
}

TEST_F(FolderOfFiles, DraftsAreTheDraftFilesMailFirst)
{
    // Only the two draft patterns count, so other.tmp is ignored. The mail draft is listed before
    // the news article.
    WriteFile(Folder("NDRFT000.TMP"), "Newsgroups: comp.misc\r\nSubject: article\r\n\r\n");
    WriteFile(Folder("draft000.tmp"), "To: anna@example.org\r\nSubject: mail\r\n\r\nbody\r\n");
    WriteFile(Folder("other.tmp"), "Subject: not a draft\r\n\r\n");
    TFolderSet set;
    set.BuildFolderSet();
    TDrafts& drafts = *set.Drafts();
    EXPECT_FALSE(drafts.IsEmpty());
    set.ListFolder(drafts, noRules);
    EXPECT_EQ(Subjects(drafts), (std::vector<std::string>{"mail", "article"}));
    EXPECT_EQ(drafts.GetSize(),
              FileSize(Folder("NDRFT000.TMP").c_str()) + FileSize(Folder("draft000.tmp").c_str()));

    // Each delete and commit removes only that draft's file, and after relisting the remaining
    // draft is at index 0.
    DeleteSummary(*drafts.Summaries().ItemAt(0));
    drafts.Commit();
    EXPECT_FALSE(FileExists(Folder("draft000.tmp").c_str()));
    EXPECT_TRUE(FileExists(Folder("NDRFT000.TMP").c_str()));
    set.ListFolder(drafts, noRules);
    DeleteSummary(*drafts.Summaries().ItemAt(0));
    drafts.Commit();
    EXPECT_TRUE(drafts.IsEmpty());
}

// A message that cancels the message of a given subject.
class TCancelMsg : public TRFC822Msg
{
public:
    TCancelMsg(const std::string& path, const std::string& cancelled)
        : TRFC822Msg(path.c_str()), cancelled(cancelled)
    {
        // Reads the file just written, so Subject is known when the folder is listed and Cancels
        // is asked.
        Reload();
    }
    // A message given a subject to cancel counts as a cancel control.
    bool IsCancelControl() override { return !cancelled.empty(); }
    // Matches by subject alone.
    bool Cancels(TRFC822Msg* other) override { return S(other->Subject()) == cancelled; }

private:
    std::string cancelled;
};

class TTestFolderOfFiles : public TFolderOfFiles
{
public:
    TTestFolderOfFiles() : TFolderOfFiles(4542, DraftsOrder) {}
    // IsEmpty looks only at the in-memory items, and RefreshFromDisk does nothing, so the listing
    // uses exactly the messages passed to Add.
    bool IsEmpty() const override { return items.IsEmpty(); }
    void RefreshFromDisk() override {}
    // Appends, so items keep the order of the calls.
    void Add(TRFC822Msg* message) { items.AddTail(message); }
};

TEST_F(FolderOfFiles, ACancelMessageTakesTheMessagesItCancelsOutOfTheListing)
{
    TTestFolderOfFiles folder;
    for (const char* subject : {"a", "b", "cancel"}) {
        WriteFile(dir / subject, std::string("Subject: ") + subject + "\r\n\r\n");
        // Only "cancel" gets a subject to cancel, namely "a".
        folder.Add(new TCancelMsg(dir / subject, subject == std::string("cancel") ? "a" : ""));
    }
    // A set that was never built is enough to list a folder that brings its own messages.
    TFolderSet set;
    set.ListFolder(folder, noRules);
    // "a" is left out, while the cancel message stays listed and is marked read; "b" stays unread.
    EXPECT_EQ(Subjects(folder), (std::vector<std::string>{"b", "cancel"}));
    EXPECT_TRUE(folder.Items().ItemAt(2)->IsRead());
    EXPECT_FALSE(folder.Items().ItemAt(1)->IsRead());
}

} // namespace
