/*
 * Tests how a folder's display name maps to an eight-character file base name, and how the "Vormel
 * Folder Names" settings section keeps a display name that the file name alone does not give back.
 * The fixture builds a folder set on the store that TStoreTest prepares. Each test then adds,
 * renames or deletes folders through TFolderSet and checks the resulting .spb file, the folder's
 * Name() and the key read back by DisplayNameKey. Renames and deletes are also checked for their
 * .BAK side files, for list order and for pending rule moves.
 */
#include "store/folders/FolderNames.h"
#include "StoreTestSupport.h"
#include "rules/TMailRuleSet.h"
#include "store/folders/TFolderSet.h"
#include "store/folders/TInBox.h"
#include "store/folders/TUserFolder.h"
#include "uupc/settings/Settings.h"

namespace {

std::string DisplayNameKey(const char* key)
{
    return S(ReadString("Vormel Folder Names", key, "<none>"));
}

TEST(FolderNames, DisplayNamesGiveTheLettersAndDigitsOfTheirStart)
{
    // Only letters and digits are kept, cut to eight characters, with the first letter upper case
    // and the rest lower case. For example, "My Mail 1997!" keeps MyMail1997, is cut to MyMail19
    // and gives Mymail19, while "!!!" keeps nothing and gives an empty base.
    const struct
    {
        const char* displayName;
        const char* baseName;
    } cases[] = {
        {"My Mail 1997!", "Mymail19"}, {"Work", "Work"},    {"work", "Work"}, {"WORK", "Work"},
        {"\xc4rger 2", "Rger2"},       {"a-b_c.d", "Abcd"}, {"!!!", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(S(CandidateBaseName(c.displayName)), c.baseName) << c.displayName;
    // DefaultDisplayName goes the other way, from a base name to a display name, with the same
    // casing rule.
    EXPECT_EQ(S(DefaultDisplayName("ARCHIVE")), "Archive");
    EXPECT_EQ(S(DefaultDisplayName("m\xc3\xbcll")), "M\xfcll"); // the file name in UTF-8
}

class FolderNaming : public TStoreTest
{
protected:
    TFolderSet set;
    TMailRuleSet noRules;

    void SetUp() override
    {
        TStoreTest::SetUp();
        // The base SetUp runs first so that the folder scan works on the store it has prepared.
        set.BuildFolderSet();
    }
};

// "my mail 1997" and "MY-MAIL-1997" reduce to the taken base Mymail19, so they get ~1 and ~2,
// which cuts the base to six characters. "Work" equals its file's default name, so no key is
// stored, but "work" does not, so it is stored. Mailread is not free even in an empty store, so
// "MailRead" takes the first suffix.
TEST_F(FolderNaming, NewFoldersTakeTheFirstFreeFileName)
{
    const struct
    {
        const char* displayName;
        const char* file;
        const char* key; // the settings value stored under the file's base name
    } cases[] = {
        {"My Mail 1997!", "Mymail19.spb", "My Mail 1997!"},
        {"my mail 1997", "Mymail~1.spb", "my mail 1997"},
        {"MY-MAIL-1997", "Mymail~2.spb", "MY-MAIL-1997"},
        {"Work", "Work.spb", "<none>"},
        {"work", "Work~1.spb", "work"},
        {"MailRead", "Mailre~1.spb", "MailRead"},
    };
    for (const auto& c : cases) {
        TUserFolder* folder = set.AddUserFolder(c.displayName);
        ASSERT_NE(folder, nullptr) << c.displayName;
        EXPECT_EQ(S(folder->File().Path()), Folder(c.file));
        EXPECT_TRUE(FileExists(Folder(c.file).c_str()));
        EXPECT_EQ(S(folder->Name()), c.displayName);
        // Drops the four-character ".spb" to get the base name that the key is stored under.
        const std::string base = std::string(c.file, std::string(c.file).size() - 4);
        EXPECT_EQ(DisplayNameKey(base.c_str()), c.key) << c.displayName;
    }
    // A name with no letters or digits gives an empty base, so the folder is refused.
    EXPECT_EQ(set.AddUserFolder("!!!"), nullptr);

    // The same names come back at the next start.
    TFolderSet again;
    // A second set built from the same files finds each folder under its display name, from the
    // file names plus the stored keys.
    again.BuildFolderSet();
    for (const auto& c : cases)
        EXPECT_NE(again.FindFolder(c.displayName), nullptr) << c.displayName;
}

// The file takes the capitalised base Work, so the lower-case display name has to be stored under
// it.
TEST_F(FolderNaming, ALowerCaseNameIsKeptUnderItsFilesName)
{
    set.AddUserFolder("work");
    EXPECT_TRUE(FileExists(Folder("Work.spb").c_str()));
    EXPECT_EQ(DisplayNameKey("Work"), "work");
}

TEST_F(FolderNaming, RenamingMovesTheFileOnlyWhenTheNameAsksForAnother)
{
    // With the backup option set, the .BAK file is expected to follow the folder file on a rename.
    Configure("Options=backup\n");
    TUserFolder* work = set.AddUserFolder("Work");
    WriteFile(Folder("Work.spb"), SeparatorFile({Mail("w@x", "kept")}));
    WriteFile(Folder("Work.BAK"), "backup");
    set.ListFolder(*work, noRules);

    // "WORK" reduces to the same base Work, so the file stays where it is and only the stored key
    // changes.
    ASSERT_TRUE(set.RenameFolder(*work, "WORK"));
    EXPECT_EQ(S(work->File().Path()), Folder("Work.spb"));
    EXPECT_EQ(S(work->Name()), "WORK");
    EXPECT_EQ(DisplayNameKey("Work"), "WORK");

    // "Private" needs another file, so the .spb and .BAK files move. Neither base keeps a key,
    // because "Private" is its file's default name and Work no longer exists.
    ASSERT_TRUE(set.RenameFolder(*work, "Private"));
    EXPECT_EQ(S(work->File().Path()), Folder("Private.spb"));
    EXPECT_FALSE(FileExists(Folder("Work.spb").c_str()));
    EXPECT_EQ(ReadFile(Folder("Private.BAK")), "backup");
    EXPECT_EQ(DisplayNameKey("Work"), "<none>");
    EXPECT_EQ(DisplayNameKey("Private"), "<none>");
    // Its messages are read from the new file.
    set.ListFolder(*work, noRules);
    // Deleting the only message and committing empties Private.spb, which shows that the commit
    // writes to the renamed file.
    work->Summaries().ItemAt(0)->MarkDeleted();
    work->Commit();
    EXPECT_EQ(ReadFile(Folder("Private.spb")), "");

    // With Other.spb taken, "other" gets Other~1.spb and keeps its lower-case display name under
    // that base.
    set.AddUserFolder("Other");
    ASSERT_TRUE(set.RenameFolder(*work, "other"));
    EXPECT_EQ(S(work->File().Path()), Folder("Other~1.spb"));
    EXPECT_EQ(DisplayNameKey("Other~1"), "other");
    // Index 3 is the first user folder after the three system folders, so the list is still sorted
    // after the rename.
    EXPECT_EQ(set.Folders().ItemAt(3), set.FindFolder("Other")); // still in name order

    prompter.boxes.clear();
    // "?" reduces to an empty base, so the rename fails with exactly one message box and the old
    // display name stays.
    EXPECT_FALSE(set.RenameFolder(*work, "?"));
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].caption, "Rename Folder");
    // rfind from position 0 checks only that the text starts with the current file path.
    EXPECT_EQ(prompter.boxes[0].text.rfind(
                  "Cannot rename folder.\nOld name: " + Folder("Other~1.spb"), 0),
              0u);
    EXPECT_EQ(S(work->Name()), "other");
}

TEST_F(FolderNaming, AFileNamedInCapitalsKeepsItsNameWhenTheFolderIsRenamed)
{
    WriteFile(Folder("WORK.SPB"), "");
    TFolderSet fresh;
    fresh.BuildFolderSet();
    TFolder* work = fresh.FindFolder("Work");
    ASSERT_NE(work, nullptr);
    // Both names reduce to base Work, so the existing WORK.SPB is kept as it is and "work" is
    // stored under Work.
    ASSERT_TRUE(fresh.RenameFolder(*work, "work"));
    EXPECT_EQ(S(static_cast<TUserFolder*>(work)->File().Path()), Folder("WORK.SPB"));
    EXPECT_TRUE(FileExists(Folder("WORK.SPB").c_str()));
    EXPECT_EQ(DisplayNameKey("Work"), "work");
}

TEST_F(FolderNaming, SystemFoldersKeepTheirNamesUnderTheirDefaultNames)
{
    TInBox& inBox = *set.InBox();
    const struct
    {
        const char* newName;
        const char* key;
    } steps[] = {{"Incoming", "Incoming"}, {"inbox", "inbox"}, {"InBox", "<none>"}};
    for (const auto& step : steps) {
        ASSERT_TRUE(set.RenameFolder(inBox, step.newName));
        EXPECT_EQ(S(inBox.Name()), step.newName);
        EXPECT_EQ(DisplayNameKey("InBox"), step.key) << step.newName;
    }
    // The in-box cannot be deleted, either through the set or directly.
    EXPECT_FALSE(set.DeleteFolder(inBox));
    EXPECT_FALSE(inBox.DeleteFolder());
}

TEST_F(FolderNaming, DeletingAFolderRemovesItsFilesNameAndPendingMoves)
{
    Configure("Options=backup\n");
    WriteFile(mailbox, SeparatorFile({Mail("n@x", "new")}));
    // Reading the delivered mailbox gives the in-box a message that can be pointed at the new
    // folder.
    set.CheckNewMail();
    TUserFolder* work = set.AddUserFolder("Jobs");
    WriteFile(Folder("Jobs.BAK"), "backup");
    TRFC822Msg* fresh = set.InBox()->Mailbox().Messages().ItemAt(0);
    fresh->SetRuleMoveTarget(work);
    // The pending rule move alone makes the folder report new mail.
    EXPECT_TRUE(work->HasNewMessages());

    // Deleting the folder removes its files and key, clears the pending move and leaves the
    // message counted as new in the in-box.
    ASSERT_TRUE(set.DeleteFolder(*work));
    EXPECT_EQ(set.FindFolder("Jobs"), nullptr);
    EXPECT_FALSE(FileExists(Folder("Jobs.spb").c_str()));
    EXPECT_FALSE(FileExists(Folder("Jobs.BAK").c_str()));
    EXPECT_EQ(DisplayNameKey("Jobs"), "<none>");
    EXPECT_EQ(fresh->RuleMoveTarget(), nullptr);
    EXPECT_TRUE(set.InBox()->HasNewMessages());
}

} // namespace
