/*
 * Tests how a TMailRule is written to its numbered settings section and read back. Keys lists a
 * section's keys in stored order with their values, so a test can check both which keys
 * WriteSection writes and their order. Other tests check that values that cannot be read fall back
 * to defaults. They also check that LoadAllRules, called by Build, stops at the first missing
 * section number.
 */
#include "RulesTestSupport.h"

namespace {

using Sections = TRulesTest;

// ReadKeys returns the names as NUL-separated strings in one String. Each pass takes a name up to
// its NUL and steps past it: for "To\0ToOper\0" the names start at offsets 0 and 3.
std::vector<std::string> Keys(int number)
{
    const String keys = ReadKeys(MailRuleSection(number).CStr());
    std::vector<std::string> names;
    for (unsigned start = 0; start < keys.Length();) {
        const std::string name(keys.CStr() + start);
        names.push_back(name + "=" +
                        S(ReadString(MailRuleSection(number).CStr(), name.c_str(), "")));
        start += unsigned(name.size()) + 1;
    }
    return names;
}

TEST_F(Sections, ARuleIsStoredWithTheKeysItNeedsAndReadsBackTheSame)
{
    MakeFolders({"Lists"});
    Build();
    TMailRule rule;
    rule.toPattern = "list-owner";
    rule.toOper = RuleOperator::Contains;
    rule.actions = RuleAction::Move;
    rule.moveToFolder = &FolderNamed("Lists");
    rule.notification = "not stored without the notify action";
    // Only the fields in use are written. There is no Notification key, because the Notify bit is
    // not in actions.
    rule.WriteSection(1);
    EXPECT_EQ(Keys(1), (std::vector<std::string>{"To=list-owner", "ToOper=contains", "Actions=1",
                                                 "Move To Folder=Lists"}));

    TMailRule full;
    full.fromPattern = " <user@kendra.example>";
    full.fromOper = RuleOperator::NotEnds;
    full.subjectPattern = "Re:";
    full.subjectOper = RuleOperator::Begins;
    full.mimeType = "Text/Plain";
    full.inFolder = &FolderNamed("InBox");
    full.minAgeDays = 12;
    // 63 sets all six action bits, so every action field is written.
    full.actions = 63;
    full.notification = " Mail! ";
    full.moveToFolder = &FolderNamed("Lists");
    full.saveToFile = "/tmp/copy";
    full.runProgram = "prog --flag";
    full.WriteSection(2);

    TMailRule read;
    ASSERT_TRUE(read.ReadSection(2, *set));
    // Comparing the Describe output checks the whole round trip at once, including the folders,
    // which are found again in the set by name.
    EXPECT_EQ(S(read.Describe()), S(full.Describe()));
    // Blanks around a text survive.
    EXPECT_EQ(S(read.fromPattern), " <user@kendra.example>");
    EXPECT_EQ(S(read.notification), " Mail! ");
    EXPECT_EQ(read.sectionNumber, 2);
    EXPECT_FALSE(read.builtIn);
    // No section 3 was written, so ReadSection reports false.
    EXPECT_FALSE(read.ReadSection(3, *set));
}

TEST_F(Sections, UnknownNamesAndNumbersReadAsTheirDefaults)
{
    MakeFolders({"Lists"});
    // "resembles" is no operator and falls back to Equals. "lists" does not match the folder
    // "Lists" and "Gone" does not exist, so both folders read as null. "7x" reads as 7 from its
    // leading digits and "nine" reads as 0.
    StoreRule(1, {{"From", "anna"},
                  {"FromOper", "resembles"},
                  {"In Folder", "lists"}, // names are compared byte for byte
                  {"Move To Folder", "Gone"},
                  {"Age", "7x"},
                  {"Actions", "nine"}});
    Build();
    ASSERT_EQ(rules.Count(), 1u);
    const TMailRule& rule = *rules.ItemAt(0);
    EXPECT_EQ(rule.fromOper, RuleOperator::Equals);
    EXPECT_EQ(rule.inFolder, nullptr);
    EXPECT_EQ(rule.moveToFolder, nullptr);
    EXPECT_EQ(rule.minAgeDays, 7);
    EXPECT_EQ(rule.actions, 0);
}

TEST_F(Sections, APatternWithoutAnOperatorIsStoredAsNoCondition)
{
    Build();
    TMailRule rule;
    rule.fromPattern = "anna";
    // -1 is no operator, so the From pattern is left out entirely rather than written without its
    // operator key.
    rule.fromOper = -1;
    rule.subjectPattern = "offer";
    rule.subjectOper = RuleOperator::Contains;
    rule.actions = RuleAction::Delete;
    rule.WriteSection(1);
    EXPECT_EQ(Keys(1),
              (std::vector<std::string>{"Subject=offer", "SubjectOper=contains", "Actions=8"}));
}

TEST_F(Sections, LoadingStopsAtTheFirstMissingNumber)
{
    StoreRule(1, {{"Subject", "one"}, {"SubjectOper", "contains"}, {"Actions", "8"}});
    // Section 2 is missing, so section 3 is never read and only one rule loads.
    StoreRule(3, {{"Subject", "three"}, {"SubjectOper", "contains"}, {"Actions", "8"}});
    Build();
    ASSERT_EQ(rules.Count(), 1u);
    EXPECT_EQ(S(rules.ItemAt(0)->subjectPattern), "one");
}

} // namespace
