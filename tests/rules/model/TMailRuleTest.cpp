/*
 * Tests how a single mail rule matches and how it is worded. TextConditionHolds is checked
 * directly against a table. Matches is checked on rows of an InBox listed from delivered messages,
 * covering the To/Cc, age, MIME type and folder conditions. Each of these rules sets only the
 * condition under test, and the defaults of the others hold. Describe is checked for the English
 * sentence it builds from a rule's conditions and actions.
 */
#include "RulesTestSupport.h"

namespace {

using namespace RuleOperator;

TEST(MailRuleConditions, OperatorsCompareAsDesigned)
{
    const struct
    {
        int oper;
        const char* pattern;
        const char* value;
        bool holds;
    } cases[] = {
        // equals, begins and ends ignore ASCII letter case; contains does not.
        {Equals, "Anna <ANNA@example.org>", "anna <anna@EXAMPLE.org>", true},
        {Equals, "anna", "anna2", false},
        {Begins, "ANNA", "anna <anna@example.org>", true},
        {Begins, "anna <anna@example.org> and more", "anna <anna@example.org>", false},
        {Ends, "@EXAMPLE.ORG>", "Anna <anna@example.org>", true},
        {Ends, "example.org", "org", false},
        {Contains, "offer", "Special offer today", true},
        {Contains, "OFFER", "Special offer today", false},
        {NotEquals, "Anna", "ANNA", false},
        {NotEquals, "Anna", "Bert", true},
        {NotBegins, "re:", "RE: hello", false},
        {NotEnds, ".org", "x@example.com", true},
        {NotContains, "list", "", true},
        {NotContains, "list", "the list-owner", false},
        // An empty pattern or an unknown operator always holds.
        {Equals, "", "anything", true},
        {NotContains, "", "anything", true},
        {-1, "anna", "bert", true},
        {8, "anna", "bert", true},
    };
    for (const auto& c : cases) {
        // The trace names the operator, pattern and value, so a failing row can be found in the
        // table.
        SCOPED_TRACE(std::string(Name(c.oper)) + " \"" + c.pattern + "\" on \"" + c.value + "\"");
        // The arguments are the operator, the pattern, then the header value tested.
        EXPECT_EQ(TMailRule::TextConditionHolds(c.oper, c.pattern, c.value), c.holds);
    }
}

using MailRuleMatches = TRulesTest;

TEST_F(MailRuleMatches, ToHoldsWhenEitherToOrCcFulfilsIt)
{
    // Three messages: the pattern is only in To, only in Cc, and in neither.
    Deliver({
        Message({{"To", "list-owner@example.org"}, {"Subject", "to"}}),
        Message(
            {{"To", "user@kendra.example"}, {"Cc", "list-owner@example.org"}, {"Subject", "cc"}}),
        Message({{"To", "user@kendra.example"}, {"Subject", "neither"}}),
    });
    Build();
    TFolder& inBox = *set->InBox();
    // Listing fills the summaries that SummaryWithSubject searches.
    Listed(inBox);
    TMailRule contains;
    contains.toPattern = "list-owner";
    contains.toOper = Contains;
    // A copy of contains that differs only in its operator.
    TMailRule notContains = contains;
    notContains.toOper = NotContains;

    EXPECT_TRUE(contains.Matches(&inBox, *SummaryWithSubject(inBox, "to")));
    // The "cc" row matches through its Cc alone.
    EXPECT_TRUE(contains.Matches(&inBox, *SummaryWithSubject(inBox, "cc")));
    EXPECT_FALSE(contains.Matches(&inBox, *SummaryWithSubject(inBox, "neither")));
    // Without a CC the empty CC does not contain the pattern.
    EXPECT_TRUE(notContains.Matches(&inBox, *SummaryWithSubject(inBox, "to")));
    // Under NotContains the "cc" row still matches through its To, even though its Cc has the
    // pattern.
    EXPECT_TRUE(notContains.Matches(&inBox, *SummaryWithSubject(inBox, "cc")));
}

TEST_F(MailRuleMatches, AgeTypeAndFolderConditions)
{
    MakeFolders({"Work"});
    // The dates are relative to now, so the ages hold whenever the test runs.
    Deliver({
        Message({{"Subject", "an hour old"}, {"Date", DateAgo(3600)}}),
        Message({{"Subject", "two days old"}, {"Date", DateAgo(2 * 86400)}}),
        Message({{"Subject", "without a date"}}),
        Message({{"Subject", "a picture"}, {"Date", DateAgo(3600)}, {"Content-Type", "image/gif"}}),
    });
    Build();
    TFolder& inBox = *set->InBox();
    Listed(inBox);
    const auto row = [&](const char* subject) -> TListMsg& {
        return *SummaryWithSubject(inBox, subject);
    };

    TMailRule dayOld;
    // With one day, the hour-old message fails, the two-day-old one passes, and a message with no
    // Date counts as old enough.
    dayOld.minAgeDays = 1;
    EXPECT_FALSE(dayOld.Matches(&inBox, row("an hour old")));
    EXPECT_TRUE(dayOld.Matches(&inBox, row("two days old")));
    EXPECT_TRUE(dayOld.Matches(&inBox, row("without a date")));

    TMailRule ofType;
    ofType.mimeType = "text/plain";
    // A message with no Content-Type matches text/plain.
    EXPECT_TRUE(ofType.Matches(&inBox, row("an hour old"))); // no Content-Type
    EXPECT_FALSE(ofType.Matches(&inBox, row("a picture")));
    ofType.mimeType = "Image/GIF";
    // The MIME type is compared without regard to letter case.
    EXPECT_TRUE(ofType.Matches(&inBox, row("a picture")));

    TMailRule inWork;
    inWork.inFolder = &FolderNamed("Work");
    // The folder condition checks the folder passed to Matches, not where the row came from: the
    // same row matches with Work and fails with InBox.
    EXPECT_TRUE(inWork.Matches(&FolderNamed("Work"), row("a picture")));
    EXPECT_FALSE(inWork.Matches(&inBox, row("a picture")));
}

// Describes rules over two folders that are never listed; only their display names appear.
// Conditions join with "and". Two actions join with "and", while three take commas and a final ",
// and". One day is written in the singular.
TEST(MailRuleDescription, SentencesJoinTheirPartsWithAnd)
{
    TTempDir dir;
    TFileFolder lists(dir / "lists", "Lists");
    TFileFolder inBox(dir / "inbox", "InBox");
    const struct
    {
        const char* why;
        TMailRule rule;
        const char* sentence;
    } cases[] = {
        {"one action",
         [&] {
             TMailRule r;
             r.toPattern = "list-owner";
             r.toOper = Contains;
             r.actions = RuleAction::Move;
             r.moveToFolder = &lists;
             return r;
         }(),
         "When To: contains \"list-owner\" then move the message to folder \"Lists\"."},
        {"two actions",
         [] {
             TMailRule r;
             r.subjectPattern = "offer";
             r.subjectOper = Contains;
             r.actions = RuleAction::Notify | RuleAction::Delete;
             return r;
         }(),
         "When Subject: contains \"offer\" then show a notification and discard the message."},
        {"three actions and every condition",
         [&] {
             TMailRule r;
             r.inFolder = &inBox;
             r.fromPattern = "anna";
             r.fromOper = Begins;
             r.mimeType = "Image/GIF";
             r.minAgeDays = 3;
             // In the sentence the folder comes first, then From, MIME type and age, whatever
             // order the fields were set in.
             r.actions = RuleAction::View | RuleAction::Copy | RuleAction::Run;
             r.saveToFile = "/tmp/pictures";
             r.runProgram = "viewer";
             return r;
         }(),
         "When the message is in folder InBox and From: begins \"anna\" and MIME Type is "
         "Image/GIF and the message is at least 3 days old then view the message immediately, "
         "store the message in /tmp/pictures, and use message as input for viewer."},
        {"one day, and a pattern without an operator left out",
         [] {
             TMailRule r;
             r.fromPattern = "anna";
             // -1 is no operator, so the From pattern does not appear in the sentence.
             r.fromOper = -1;
             r.minAgeDays = 1;
             r.actions = RuleAction::Delete;
             return r;
         }(),
         "When the message is at least 1 day old then discard the message."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(S(c.rule.Describe()), c.sentence);
    }
}

} // namespace
