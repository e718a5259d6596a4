/*
 * Tests the folder file type that loads, appends to and rewrites a mail folder file in separator
 * form or From-line form. Round trips check that rewriting an unchanged file gives stable bytes.
 * The other tests cover appends between the two forms, deletions and backups, and the names of the
 * new file and the backup. They also cover reloads after another program changed the file, failed
 * or refused rewrites, symbolic links, and missing or unreadable files. Errors are read from the
 * fixture's recording prompter.
 */
#include "store/files/TFolderFile.h"
#include "StoreTestSupport.h"
#include "mime/streams/ihstream.h"

#include <csignal>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// The raw text of a message as CopyRawTo writes it; this is the form compared across loads and
// rewrites.
std::string StreamText(TMessageBase& message)
{
    std::ostringstream out;
    message.CopyRawTo(out);
    return out.str();
}

std::vector<std::string> StreamTexts(const TFolderFile& file)
{
    std::vector<std::string> texts;
    for (TRFC822Msg* message : file.Messages())
        texts.push_back(StreamText(*message));
    return texts;
}

std::vector<std::string> Ids(const TFolderFile& file)
{
    std::vector<std::string> ids;
    for (TRFC822Msg* message : file.Messages())
        ids.push_back(S(message->MessageId()));
    return ids;
}

// Messages read from a file the way a folder reads them, owned by the caller.
std::vector<std::unique_ptr<TRFC822Msg>> ReadMessages(const std::string& path, bool fromForm)
{
    // fromForm tells the reader which form separates the messages; the first line is read ahead as
    // in TSummaryFolder.
    std::vector<std::unique_ptr<TRFC822Msg>> messages;
    ifhstream in(path.c_str());
    String line;
    ReadLine(in, line);
    while (!line.IsEmpty()) {
        messages.push_back(std::make_unique<TRFC822Msg>(path.c_str(), false));
        messages.back()->ReadFromFolder(in, line, fromForm);
    }
    return messages;
}

struct TRoundTripCase
{
    const char* what;
    std::string file;
    bool fromForm;
    // The number of messages the load must find.
    size_t count;
    bool rewrittenAsItIs;        // the file is already in the form a rewrite gives
    bool lineEndsChange = false; // bare line feeds become CR LF
};

// gtest prints a parameter through PrintTo, so failures show the case's description rather than
// its bytes.
void PrintTo(const TRoundTripCase& c, std::ostream* out)
{
    *out << c.what;
}

// The last four cases are irregular inputs whose first rewrite changes the bytes: a blank line
// after the separator, blanks after it, a separator closing the file, and bare line feeds. Later
// rewrites must keep the bytes.
const TRoundTripCase RoundTripCases[] = {
    {"separator form", SeparatorFile({Mail("a@x"), Mail("b@x", "two", "line\r\n\r\nlast")}), false,
     2, true},
    {"From-line form with escaped body lines",
     FromLineFile({Mail("a@x", "one", "text\r\n>From the archive\r\nFrom: not a header\r\nend"),
                   Mail("b@x")}),
     true, 2, true},
    {"a blank line after the separator", Sep + "\r\n" + Mail("a@x") + "\r\n" + Sep + Mail("b@x"),
     false, 2, false},
    {"a separator line with trailing blanks",
     std::string(MailboxSeparator) + " \t\r\n" + Mail("a@x") + "\r\n" + Sep + Mail("b@x") + "\r\n",
     false, 2, false},
    {"a separator line that closes the file", SeparatorFile({Mail("a@x")}) + Sep, false, 1, false},
    {"From-line form with bare line feeds",
     "From a x\nSubject: one\n\nbody\n\nFrom b y\nSubject: two\n\nlast\n", true, 2, false, true},
};

class RoundTrip : public TStoreTest, public ::testing::WithParamInterface<TRoundTripCase>
{
};

TEST_P(RoundTrip, RewritingWithoutChangesGivesTheSameBytesEveryTime)
{
    const TRoundTripCase& c = GetParam();
    const std::string path = Folder("folder.spb");
    WriteFile(path, c.file);
    TFolderFile file(nullptr, path.c_str());
    ASSERT_TRUE(file.LoadMessages()) << c.what;
    // IsFromForm reports which form the load detected.
    EXPECT_EQ(file.IsFromForm(), c.fromForm) << c.what;
    ASSERT_EQ(file.Messages().Count(), c.count) << c.what;
    std::vector<std::string> texts = StreamTexts(file);

    // The first rewrite may change the file. The texts are taken again only when line ends
    // changed, because otherwise messages keep their text.
    ASSERT_TRUE(file.Rewrite()) << c.what;
    const std::string once = ReadFile(path);
    if (c.rewrittenAsItIs) {
        EXPECT_EQ(once, c.file) << c.what;
    }
    if (c.lineEndsChange)
        texts = StreamTexts(file);
    EXPECT_EQ(StreamTexts(file), texts) << c.what;
    EXPECT_FALSE(file.HasChanged()) << c.what;

    // A second rewrite, and a rewrite by a freshly loaded object, must give the first rewrite's
    // bytes again.
    ASSERT_TRUE(file.Rewrite()) << c.what;
    EXPECT_EQ(ReadFile(path), once) << c.what;
    TFolderFile again(nullptr, path.c_str());
    ASSERT_TRUE(again.LoadMessages()) << c.what;
    ASSERT_TRUE(again.Rewrite()) << c.what;
    EXPECT_EQ(ReadFile(path), once) << c.what;
    EXPECT_EQ(StreamTexts(again), texts) << c.what;
    // The rewrites leave no lock file next to the folder file.
    EXPECT_FALSE(FileExists((path + ".lock").c_str())) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, RoundTrip, ::testing::ValuesIn(RoundTripCases));

using FolderFile = TStoreTest;

TEST_F(FolderFile, MessagesKeepTheirTextThroughBothForms)
{
    // A body line that would start a message in a From-line file, and no From line of its own.
    const std::string message = Mail("a@x", "one", "From here to there\r\nend");
    const std::string separatorPath = Folder("sep.spb");
    const std::string fromPath = Folder("from.spb");
    const std::string first = FromLineFile({Mail("z@x")});
    WriteFile(separatorPath, SeparatorFile({message}));
    WriteFile(fromPath, first);

    TFolderFile fromFile(nullptr, fromPath.c_str());
    ASSERT_TRUE(fromFile.LoadMessages());
    auto read = ReadMessages(separatorPath, false);
    // Appending a message from the separator file to the From-line file gives it a From line for
    // an unknown sender. On disk its body line starting with From is escaped with >, but the
    // message's own text is not.
    ASSERT_EQ(read.size(), 1u);
    ASSERT_TRUE(fromFile.Append(read[0].release()));
    const std::string withUnknown = "From unknown!unknown unknown\r\n" + message;
    std::string escaped = withUnknown;
    // Inserts > after the CR LF before From here, the escape a From-line file needs for such a
    // body line.
    escaped.replace(escaped.find("\r\nFrom here") + 2, 0, ">");
    EXPECT_EQ(ReadFile(fromPath), first + escaped + "\r\n");
    ASSERT_EQ(fromFile.Messages().Count(), 2u);
    EXPECT_EQ(StreamText(*fromFile.Messages().ItemAt(1)), withUnknown);
    // The object counts its own append, so HasChanged stays false.
    EXPECT_FALSE(fromFile.HasChanged());

    // Back into a separator-form file the escape goes again.
    const std::string backPath = Folder("back.spb");
    TFolderFile back(nullptr, backPath.c_str());
    auto reread = ReadMessages(fromPath, true);
    ASSERT_EQ(reread.size(), 2u);
    // The reread message's text has no escape, so in a separator file the body line goes out as
    // From here again, with its From line kept as the first line.
    ASSERT_TRUE(back.Append(reread[1].release()));
    EXPECT_EQ(ReadFile(backPath), SeparatorFile({withUnknown}));
}

TEST_F(FolderFile, RewritingWithEveryMessageDeletedLeavesAnEmptyFileAndTheBackup)
{
    Configure("Options=backup\n");
    const std::string path = Folder("folder.spb");
    const std::string contents = SeparatorFile({Mail("a@x"), Mail("b@x")});
    WriteFile(path, contents);
    TFolderFile file(nullptr, path.c_str());
    ASSERT_TRUE(file.LoadMessages());
    for (TRFC822Msg* message : file.Messages())
        message->MarkDeleted();
    // Deleting every message calls for a rewrite, which leaves an empty file and, because of
    // Options=backup, the old contents in folder.BAK.
    EXPECT_TRUE(file.NeedsRewrite());
    ASSERT_TRUE(file.RewriteIfNeeded());
    EXPECT_EQ(ReadFile(path), "");
    EXPECT_EQ(ReadFile(Folder("folder.BAK")), contents);
    EXPECT_TRUE(file.IsEmpty());
    EXPECT_EQ(file.Messages().Count(), 0u);
    EXPECT_FALSE(file.NeedsRewrite());
}

TEST_F(FolderFile, ARewriteGoesThroughTheNewFileBesideTheFolderFile)
{
    // With MailExt SPB and BackupExt BAK, the new file and the backup take the folder file's stem
    // with .new and .BAK, in the same directory.
    Configure("Options=backup\nBackupExt=BAK\n", "SPB");
    const std::string path = Folder("WORK.SPB");
    const std::string contents = SeparatorFile({Mail("a@x"), Mail("b@x")});
    WriteFile(path, contents);
    TFolderFile file(nullptr, path.c_str());
    EXPECT_EQ(S(file.NewPath()), Folder("WORK.new"));
    EXPECT_EQ(S(file.BackupPath()), Folder("WORK.BAK"));
    ASSERT_TRUE(file.LoadMessages());
    file.Messages().ItemAt(0)->MarkDeleted();
    bool newFileSeen = false;
    // At the NewFileCreated step WORK.new must exist, so the new file is written beside the folder
    // file before it replaces it.
    file.SetRewriteObserver([&](TRewriteStep step) {
        if (step == TRewriteStep::NewFileCreated)
            newFileSeen = FileExists(Folder("WORK.new").c_str());
    });
    ASSERT_TRUE(file.Rewrite());
    EXPECT_TRUE(newFileSeen);
    EXPECT_FALSE(FileExists(Folder("WORK.new").c_str()));
    EXPECT_EQ(ReadFile(Folder("WORK.BAK")), contents);
    EXPECT_EQ(ReadFile(path), SeparatorFile({Mail("b@x")}));
}

TEST_F(FolderFile, NamesThatWouldCollideWithTheFolderFileAreNotUsed)
{
    const struct
    {
        const char* mailExt;
        const char* backupExt;
        const char* newName;
        const char* backupName; // empty: no backup
    } cases[] = {
        {"spb", "spb", "work.new", ""},
        {"new", "bak", "work.new.new", "work.bak"},
        {"new", "new", "work.new.new", ""},
    };
    // A name that would equal the folder file's is not used. With mail extension new, the new file
    // becomes work.new.new; a backup extension equal to the mail extension means no backup, e.g.
    // spb and spb.
    for (const auto& c : cases) {
        Configure(std::string("BackupExt=") + c.backupExt + "\n", c.mailExt);
        TFolderFile file(nullptr, Folder(std::string("work.") + c.mailExt).c_str());
        EXPECT_EQ(S(file.NewPath()), Folder(c.newName)) << c.mailExt << " " << c.backupExt;
        EXPECT_EQ(S(file.BackupPath()), *c.backupName ? Folder(c.backupName) : "")
            << c.mailExt << " " << c.backupExt;
    }
}

TEST_F(FolderFile, AReloadKeepsTheStateOfMessagesStillInTheFile)
{
    const std::string path = Folder("folder.spb");
    WriteFile(path, SeparatorFile({Mail("a@x"), Mail("b@x"), Mail("c@x")}));
    TFolderFile file(nullptr, path.c_str());
    ASSERT_TRUE(file.LoadMessages());
    TRFC822Msg* b = file.Messages().ItemAt(1);
    TRFC822Msg* c = file.Messages().ItemAt(2);
    b->MarkDeleted();
    c->MarkRead();

    // Another program rewrote the file: a is gone, d is new, the others moved.
    const std::string changed =
        SeparatorFile({Mail("b@x"), "X-Note: moved\r\n" + Mail("C@X"), Mail("d@x")});
    // After the refresh a is gone and d is added unread. b keeps its object and deleted mark, and
    // the message written with C@X keeps c's object and read mark but takes the new text.
    WriteFile(path, changed);
    ASSERT_TRUE(file.RefreshIfChanged());
    EXPECT_EQ(Ids(file), (std::vector<std::string>{"<b@x>", "<c@x>", "<d@x>"}));
    EXPECT_EQ(file.Messages().ItemAt(0), b);
    EXPECT_EQ(file.Messages().ItemAt(1), c);
    EXPECT_TRUE(b->IsDeleted());
    EXPECT_TRUE(c->IsRead());
    EXPECT_FALSE(file.Messages().ItemAt(2)->IsRead());
    EXPECT_EQ(StreamText(*c), "X-Note: moved\r\n" + Mail("C@X"));
    // A second refresh finds nothing new to load.
    EXPECT_FALSE(file.RefreshIfChanged());
}

TEST_F(FolderFile, AppendingToAFileThatChangedKeepsWhatWasAppendedMeanwhile)
{
    // Runs once with a deletion pending and once without.
    for (const bool pending : {false, true}) {
        SCOPED_TRACE(pending ? "with a pending change" : "without pending changes");
        const std::string path = Folder("folder.spb");
        WriteFile(path, SeparatorFile({Mail("a@x")}));
        TFolderFile file(nullptr, path.c_str());
        ASSERT_TRUE(file.LoadMessages());
        if (pending)
            file.Messages().ItemAt(0)->MarkDeleted();
        // Another writer adds b behind the object's back before the append.
        WriteFile(path, SeparatorFile({Mail("a@x"), Mail("b@x")}));

        WriteFile(Folder("other"), SeparatorFile({Mail("c@x")}));
        auto moved = ReadMessages(Folder("other"), false);
        // The append goes to the end of the file as it now is, so b is kept. After a refresh the
        // list holds a, b and c, and a keeps its deleted mark when one was set.
        ASSERT_TRUE(file.Append(moved[0].release()));
        EXPECT_EQ(ReadFile(path), SeparatorFile({Mail("a@x"), Mail("b@x"), Mail("c@x")}));
        file.RefreshIfChanged();
        EXPECT_EQ(Ids(file), (std::vector<std::string>{"<a@x>", "<b@x>", "<c@x>"}));
        EXPECT_EQ(file.Messages().ItemAt(0)->IsDeleted(), pending);
        EXPECT_EQ(StreamText(*file.Messages().ItemAt(2)), Mail("c@x"));
    }
}

TEST_F(FolderFile, ARewriteThatCannotBeFinishedLeavesFileAndMessagesAsTheyWere)
{
    const std::string path = Folder("folder.spb");
    // The first message is over 3000 bytes, so writing the new file goes past the 100-byte file
    // size limit set below.
    const std::string contents =
        SeparatorFile({Mail("a@x", "a", std::string(3000, 'a')), Mail("b@x"), Mail("c@x")});
    WriteFile(path, contents);
    TFolderFile file(nullptr, path.c_str());
    ASSERT_TRUE(file.LoadMessages());
    file.Messages().ItemAt(2)->MarkDeleted();
    const std::vector<std::string> texts = StreamTexts(file);

    // The new file may not grow beyond a few bytes.
    struct sigaction ignore
    {
    }, old{};
    // SIGXFSZ is ignored while the limit holds, so going past it makes the write fail with File
    // too large instead of ending the process; limit and handler are restored right after.
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, &old);
    rlimit limit{}, saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    limit = saved;
    limit.rlim_cur = 100;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const bool rewritten = file.Rewrite();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::sigaction(SIGXFSZ, &old, nullptr);

    // The failure is reported once and names the new file. The folder file, the message texts and
    // the deletion mark are left as they were, so a later Rewrite without the limit succeeds.
    EXPECT_FALSE(rewritten);
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text,
              "Cannot open file " + S(file.NewPath()) + ".\nFile error: File too large");
    EXPECT_EQ(prompter.boxes[0].caption, "Vormel");
    EXPECT_EQ(ReadFile(path), contents);
    EXPECT_FALSE(FileExists(file.NewPath().CStr()));
    EXPECT_EQ(StreamTexts(file), texts);
    EXPECT_TRUE(file.Messages().ItemAt(2)->IsDeleted());
    ASSERT_TRUE(file.Rewrite());
    EXPECT_EQ(ReadFile(path),
              SeparatorFile({Mail("a@x", "a", std::string(3000, 'a')), Mail("b@x")}));
}

TEST_F(FolderFile, ARewriteThatIsRefusedIsReportedAndLeavesTheFile)
{
    const std::string path = Folder("folder.spb");
    const std::string newPath = Folder("folder.new");
    // Each case makes one step fail: the folder file is read-only, or a directory stands at the
    // new file's path so the new file cannot be created.
    const struct
    {
        const char* what;
        std::function<void()> prepare;
        std::string text;
    } cases[] = {
        {"a read-only folder file", [&] { ::chmod(path.c_str(), 0444); },
         "Cannot open file " + path + ".\nFile error: Permission denied"},
        {"a new file that cannot be made", [&] { std::filesystem::create_directories(newPath); },
         "Cannot open file " + newPath + ".\nFile error: File exists"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        prompter.boxes.clear();
        // Clears what the previous case left, the directory at newPath and the read-only file,
        // before writing the file again.
        std::filesystem::remove_all(newPath);
        std::filesystem::remove(path);
        const std::string contents = SeparatorFile({Mail("a@x"), Mail("b@x")});
        WriteFile(path, contents);
        TFolderFile file(nullptr, path.c_str());
        ASSERT_TRUE(file.LoadMessages());
        file.Messages().ItemAt(0)->MarkDeleted();
        c.prepare();
        EXPECT_FALSE(file.Rewrite());
        ASSERT_EQ(prompter.boxes.size(), 1u);
        EXPECT_EQ(prompter.boxes[0].text, c.text);
        EXPECT_EQ(prompter.boxes[0].caption, "Vormel");
        EXPECT_EQ(ReadFile(path), contents);
        EXPECT_TRUE(file.Messages().ItemAt(0)->IsDeleted());
    }
}

TEST_F(FolderFile, AFolderFileThatIsASymbolicLinkIsRewrittenThroughItsTarget)
{
    Configure("Options=backup\n");
    // The link points into another directory. The rewrite must act on the target there, making the
    // new file and the backup beside kept.spb, and the link itself must stay a link.
    const std::string elsewhere = dir / "archive";
    std::filesystem::create_directories(elsewhere);
    const std::string target = elsewhere + "/kept.spb";
    const std::string path = Folder("linked.spb");
    const std::string contents = SeparatorFile({Mail("a@x"), Mail("b@x")});
    WriteFile(target, contents);
    std::filesystem::create_symlink(target, path);
    TFolderFile file(nullptr, path.c_str());
    ASSERT_TRUE(file.LoadMessages());
    file.Messages().ItemAt(0)->MarkDeleted();
    ASSERT_TRUE(file.Rewrite());
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    EXPECT_EQ(ReadFile(target), SeparatorFile({Mail("b@x")}));
    EXPECT_EQ(ReadFile(elsewhere + "/kept.BAK"), contents);
    EXPECT_FALSE(FileExists((elsewhere + "/kept.new").c_str()));
    EXPECT_FALSE(FileExists(Folder("linked.new").c_str()));
    EXPECT_FALSE(file.HasChanged());
    EXPECT_TRUE(prompter.boxes.empty());
}

TEST_F(FolderFile, AMissingFileIsCreatedEmptyAndPrivate)
{
    // Constructing the object alone creates the missing file, empty and with mode 0600, before any
    // load.
    const std::string path = Folder("new.spb");
    TFolderFile file(nullptr, path.c_str());
    struct stat info;
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_size, 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_TRUE(file.IsEmpty());
    EXPECT_FALSE(file.IsFromForm());
    EXPECT_TRUE(file.LoadMessages());
    EXPECT_EQ(file.Messages().Count(), 0u);
}

TEST_F(FolderFile, FilesThatCannotBeReadAreReportedOnce)
{
    const struct
    {
        const char* what;
        const char* contents; // null: the file is removed
        const char* text;
    } cases[] = {
        {"missing", nullptr, "Folder file not found:\n"},
        {"not a folder file", "Hello\r\nFrom a b\r\n", "Not a valid folder file:\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        prompter.boxes.clear();
        const std::string path = Folder("bad.spb");
        // The file exists while the object is constructed, so the constructor neither creates nor
        // reports it; it is then removed or overwritten before loading.
        WriteFile(path, "");
        TFolderFile file(nullptr, path.c_str());
        if (c.contents)
            WriteFile(path, c.contents);
        else
            std::remove(path.c_str());
        // The load fails with one message box naming the file, and the later refresh adds no
        // second report.
        EXPECT_FALSE(file.LoadMessages());
        ASSERT_EQ(prompter.boxes.size(), 1u);
        EXPECT_EQ(prompter.boxes[0].text, c.text + path);
        EXPECT_EQ(prompter.boxes[0].caption, "Vormel");
        EXPECT_EQ(file.Messages().Count(), 0u);
        EXPECT_FALSE(file.RefreshIfChanged());
        EXPECT_EQ(prompter.boxes.size(), 1u);
    }
}

TEST_F(FolderFile, AFileThatIsNoLongerAFolderFileIsNotRewritten)
{
    const std::string path = Folder("folder.spb");
    WriteFile(path, SeparatorFile({Mail("a@x"), Mail("b@x")}));
    TFolderFile file(nullptr, path.c_str());
    ASSERT_TRUE(file.LoadMessages());
    file.Messages().ItemAt(0)->MarkDeleted();
    // The file on disk no longer starts as a folder file, so Rewrite does not overwrite it, and
    // the second attempt adds no second report.
    const std::string damaged = "garbage\r\n" + SeparatorFile({Mail("a@x"), Mail("b@x")});
    WriteFile(path, damaged);
    EXPECT_FALSE(file.Rewrite());
    EXPECT_EQ(ReadFile(path), damaged);
    EXPECT_FALSE(file.Rewrite());
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, "Not a valid folder file:\n" + path);
}

TEST_F(FolderFile, AFileThatCannotBeCreatedEndsTheProgram)
{
    // With the threadsafe style the death test runs its child by executing the test binary again
    // instead of only forking.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string path = Folder("no/such/dir.spb");
    // Constructing with a path in a directory that does not exist ends the process with
    // EXIT_FAILURE.
    EXPECT_EXIT(TFolderFile(nullptr, path.c_str()), ::testing::ExitedWithCode(EXIT_FAILURE), "");
}

} // namespace
