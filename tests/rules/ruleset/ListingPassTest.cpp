/*
 * Checks what listing a folder does once rules are built. Messages delivered to the inbox are
 * matched against stored rules, and Listed shows which subjects each folder lists afterwards. A
 * rule that moves lists the message in its target folder, and a rule that only discards hides it.
 * The built-in rule from the FileSent setting files the user's own mail in the sent folder.
 */
#include "RulesTestSupport.h"

namespace {

using ListingPass = TRulesTest;

TEST_F(ListingPass, AMoveOnlyRuleListsTheMessageInItsTargetInstead)
{
    MakeFolders({"Lists"});
    Deliver({Mail("for the list"), Mail("for me")});
    StoreRule(1, {{"Subject", "list"},
                  {"SubjectOper", "contains"},
                  {"Actions", "1"},
                  {"Move To Folder", "Lists"}});
    Build();
    TFolder& lists = FolderNamed("Lists");
    // The matched message is listed in Lists only and the other stays in the inbox; the summary's
    // displayed message records Lists as its rule move target.
    EXPECT_EQ(Listed(*set->InBox()), (std::vector<std::string>{"for me"}));
    EXPECT_EQ(Listed(lists), (std::vector<std::string>{"for the list"}));
    EXPECT_EQ(SummaryWithSubject(lists, "for the list")->DisplayedMessage()->RuleMoveTarget(),
              &lists);
}

TEST_F(ListingPass, ADiscardOnlyRuleHidesTheMessage)
{
    Deliver({Mail("special offer"), Mail("hello")});
    // Action value 8 alone discards: the message keeps a summary in the inbox, marked discarded,
    // but is no longer listed.
    StoreRule(1, {{"Subject", "offer"}, {"SubjectOper", "contains"}, {"Actions", "8"}});
    Build();
    EXPECT_EQ(Listed(*set->InBox()), (std::vector<std::string>{"hello"}));
    EXPECT_TRUE(
        SummaryWithSubject(*set->InBox(), "special offer")->DisplayedMessage()->IsDiscarded());
}

TEST_F(ListingPass, ARuleThatMovesListsTheMessageInItsTargetWhateverElseItDoes)
{
    MakeFolders({"Lists"});
    Deliver({Mail("for the list")});
    // Rule 1 has action value 5 with a notification and a move; rule 2 has value 12 and no move
    // target. The message is still listed only in Lists, and that folder then shows new messages.
    StoreRule(1, {{"Subject", "list"},
                  {"SubjectOper", "contains"},
                  {"Actions", "5"},
                  {"Notification", "List mail"},
                  {"Move To Folder", "Lists"}});
    StoreRule(2, {{"Subject", "list"}, {"SubjectOper", "contains"}, {"Actions", "12"}});
    Build();
    EXPECT_TRUE(Listed(*set->InBox()).empty());
    EXPECT_EQ(Listed(FolderNamed("Lists")), (std::vector<std::string>{"for the list"}));
    EXPECT_TRUE(FolderNamed("Lists").HasNewMessages());
}

TEST_F(ListingPass, MovesBackAndForthEndAtTheEighteenthMove)
{
    MakeFolders({"A", "B"});
    Deliver({Mail("ping pong")});
    // Rule 1 takes the message out of the inbox. Rules 2 and 3 would send it back and forth
    // between A and B without end, so only a cap on the number of moves ends the pass.
    StoreFolderMove(1, "InBox", "A", "ping pong");
    StoreFolderMove(2, "A", "B", "ping pong");
    StoreFolderMove(3, "B", "A", "ping pong");
    Build();
    // InBox to A, then 17 moves between A and B: the eighteenth goes to B.
    EXPECT_TRUE(Listed(*set->InBox()).empty());
    EXPECT_TRUE(Listed(FolderNamed("A")).empty());
    EXPECT_EQ(Listed(FolderNamed("B")), (std::vector<std::string>{"ping pong"}));
}

TEST_F(ListingPass, AMoveRuleWithoutATargetMovesNothing)
{
    Deliver({Mail("hello")});
    // No folder is named Nowhere, so the move has no target and the matched message stays listed
    // in the inbox.
    StoreRule(1, {{"Actions", "1"},
                  {"Move To Folder", "Nowhere"},
                  {"Subject", "hello"},
                  {"SubjectOper", "equals"}});
    Build();
    EXPECT_EQ(Listed(*set->InBox()), (std::vector<std::string>{"hello"}));
}

TEST_F(ListingPass, TheBuiltInRuleFilesTheUsersOwnMailInTheSentFolder)
{
    Configure("FileSent=sent\n");
    Deliver({Mail("my own", "Some Body <user@kendra.example>"), Mail("from anna")});
    Build();
    ASSERT_GE(rules.Count(), 1u);
    const TMailRule& builtIn = *rules.ItemAt(0);
    EXPECT_TRUE(builtIn.builtIn);
    // The built-in rule's sender pattern is the user's own address in angle brackets with a
    // leading space, matched with Ends, so a From header ending that way goes to the sent folder.
    EXPECT_EQ(S(builtIn.fromPattern), " <user@kendra.example>");
    EXPECT_EQ(builtIn.fromOper, RuleOperator::Ends);
    EXPECT_EQ(Listed(*set->InBox()), (std::vector<std::string>{"from anna"}));
    EXPECT_EQ(Listed(*set->SentFolder()), (std::vector<std::string>{"my own"}));
}

} // namespace
