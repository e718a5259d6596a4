/*
 * Checks how the rule set follows changes to folders. Each test stores rule sections in the
 * settings, builds the rules, then changes a folder through the folder set and passes the same
 * folder object to the rule set. It then compares the stored sections and the loaded rules. The
 * folder set acts first and the rule set is told afterwards.
 */
#include "RulesTestSupport.h"

#include "store/folders/TUserFolder.h"

namespace {

using FolderChanges = TRulesTest;

// Writes rule section number with action value 1, the value the move-only rules in these tests
// use, and the name of the target folder.
void StoreMoveRule(int number, const char* target)
{
    WriteString(MailRuleSection(number).CStr(), "Actions", "1", nullptr);
    WriteString(MailRuleSection(number).CStr(), "Move To Folder", target, nullptr);
}

TEST_F(FolderChanges, DeletingTheFolderOfTheSecondOfThreeRulesRenumbersTheOthers)
{
    MakeFolders({"A", "B", "C"});
    StoreMoveRule(1, "A");
    StoreMoveRule(2, "B");
    StoreMoveRule(3, "C");
    Build();
    // The pointer is kept across the deletion so the rule set can be told which folder went.
    TFolder* b = &FolderNamed("B");
    ASSERT_TRUE(set->DeleteFolder(*b));
    rules.FolderDeleted(b);

    ASSERT_EQ(rules.Count(), 2u);
    // The third rule, now second in the list, is renumbered from section 3 to 2, and its stored
    // section moves with it, so no section 3 is left.
    EXPECT_EQ(rules.ItemAt(1)->sectionNumber, 2);
    EXPECT_EQ(S(ReadString("Mail Rule 1", "Move To Folder", "")), "A");
    EXPECT_EQ(S(ReadString("Mail Rule 2", "Move To Folder", "")), "C");
    EXPECT_FALSE(HasSection("Mail Rule 3"));
}

TEST_F(FolderChanges, RenamingAFolderStoresItsNewNameInTheRulesThatNameIt)
{
    MakeFolders({"Work", "Other"});
    StoreRule(1, {{"In Folder", "Work"}, {"Actions", "8"}});
    StoreMoveRule(2, "Other");
    Build();
    TFolder& work = FolderNamed("Work");
    ASSERT_TRUE(set->RenameFolder(work, "Job"));
    rules.FolderRenamed(work);
    EXPECT_EQ(S(ReadString("Mail Rule 1", "In Folder", "")), "Job");
    EXPECT_EQ(S(ReadString("Mail Rule 2", "Move To Folder", "")), "Other");
    // The rule still refers to the same folder object, now named Job; only the stored name
    // changes.
    EXPECT_EQ(rules.ItemAt(0)->inFolder, &work);
}

TEST_F(FolderChanges, DeletingTheSentFolderTakesTheBuiltInRuleAlong)
{
    Configure("FileSent=sent\n");
    MakeFolders({"A"});
    StoreMoveRule(1, "A");
    Build();
    TFolder* sent = set->SentFolder();
    ASSERT_TRUE(set->DeleteFolder(*sent));
    rules.FolderDeleted(sent);
    // Deleting the sent folder drops the built-in rule that files into it, so only the stored move
    // rule is left.
    ASSERT_EQ(rules.Count(), 1u);
    EXPECT_FALSE(rules.ItemAt(0)->builtIn);
    EXPECT_EQ(S(ReadString("Mail Rule 1", "Move To Folder", "")), "A");
}

} // namespace
