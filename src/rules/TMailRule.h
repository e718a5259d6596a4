#pragma once

#include "core/strings/String.h"

#include <cstdint>

class TFolder;
class TFolderSet;
class TListMsg;

// The actions of a rule, as bits of its action set.
namespace RuleAction {
constexpr uint16_t Move = 1;
constexpr uint16_t View = 2;
constexpr uint16_t Notify = 4;
constexpr uint16_t Delete = 8;
constexpr uint16_t Copy = 16;
constexpr uint16_t Run = 32;
} // namespace RuleAction

// The operators of a text condition; the number is what a rule holds and
// the place of the operator in the editor's lists.
namespace RuleOperator {
constexpr int Equals = 0;
constexpr int Begins = 1;
constexpr int Ends = 2;
constexpr int Contains = 3;
constexpr int NotEquals = 4;
constexpr int NotBegins = 5;
constexpr int NotEnds = 6;
constexpr int NotContains = 7;
constexpr int Count = 8;

// The name stored and shown for an operator; empty for a number out of range.
const char* Name(int oper);
} // namespace RuleOperator

// One mail rule: conditions on a message and the actions taken for it. A
// rule refers to folders without owning them. Stored rules live in the
// settings section "Mail Rule n"; the built-in sent-mail rule is never stored.
class TMailRule
{
public:
    // Whether the conditions hold for the summary's displayed message, taken
    // to be in folder.
    bool Matches(const TFolder* folder, const TListMsg& summary) const;
    // The sentence the rule list shows, as "When ... then ....".
    String Describe() const;
    // Stores the rule into its section, renumbered first when number >= 0.
    void WriteSection(int number);
    // Removes the rule's section from the settings; sectionNumber stays.
    void RemoveSection() const;
    bool RefersTo(const TFolder* folder) const;
    // Reads the rule from section number, looking folders up among the mail
    // folders of folders; false when the section does not exist.
    bool ReadSection(int number, const TFolderSet& folders);

    // A text condition counts when it has a pattern and a known operator; any
    // other always holds.
    static bool IsTextCondition(int oper, const SubString& pattern);
    // Whether the value fulfils the text condition.
    static bool TextConditionHolds(int oper, const SubString& pattern, const SubString& value);

    String fromPattern;
    int fromOper = RuleOperator::Equals;
    String toPattern;
    int toOper = RuleOperator::Equals;
    String subjectPattern;
    int subjectOper = RuleOperator::Equals;
    String mimeType;
    TFolder* inFolder = nullptr; // not owned
    int minAgeDays = 0;
    uint16_t actions = 0;
    String notification;
    TFolder* moveToFolder = nullptr; // not owned
    String saveToFile;
    String runProgram;
    bool builtIn = false;
    int sectionNumber = -1;
};

// The name of the settings section of rule number n.
String MailRuleSection(int number);
