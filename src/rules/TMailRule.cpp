/*
 * Holds the matching, description and settings storage of a mail rule. Matches tests a message's
 * folder, From, To or CC, Subject, content type and age in turn. Describe turns the same fields
 * into a sentence. WriteSection and ReadSection move the fields to and from a numbered settings
 * section, with operators stored by name and patterns quoted where the settings file would
 * otherwise alter them. Folders are stored by display name and looked up again among the mail
 * folders on reading, so a folder that has gone comes back as null.
 */
#include "rules/TMailRule.h"

#include "core/dates/DateTime.h"
#include "mime/message/TRFC822Msg.h"
#include "store/folders/FolderNames.h"
#include "store/folders/TFolder.h"
#include "store/folders/TFolderSet.h"
#include "store/summaries/TListMsg.h"
#include "uupc/settings/Settings.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr TTime SecondsPerDay = 86400;

// Indexed by the RuleOperator numbers; each negated name sits four places after its positive one,
// which PositiveHolds and TextConditionHolds rely on.
const char* const OperatorNames[RuleOperator::Count] = {
    "equals",         "begins",         "ends",         "contains",
    "does not equal", "does not begin", "does not end", "does not contain"};

// What a text condition tests before a negation: equal, begins, ends, contains.
bool PositiveHolds(int oper, const SubString& pattern, const SubString& value)
{
    // oper % 4 folds each negation onto its positive operator: NotEnds (6) is tested as Ends (2),
    // and TextConditionHolds inverts the result.
    switch (oper % 4) {
    case RuleOperator::Equals:
        return value == pattern;
    case RuleOperator::Begins:
        return value.Left(pattern.Length()) == pattern;
    case RuleOperator::Ends:
        return value.Right(pattern.Length()) == pattern;
    default:
        return value.Find(pattern) >= 0;
    }
}

// An operator stored by name; a name not in the table (or none) is "equals".
int OperatorOf(const SubString& name)
{
    for (int oper = 0; oper < RuleOperator::Count; ++oper) {
        if (name == OperatorNames[oper])
            return oper;
    }
    return RuleOperator::Equals;
}

// A stored number as the C library reads it: leading blanks and a sign, then
// digits up to the first other character; 0 without digits. Kept within 16 bits.
int StoredNumber(const SubString& text)
{
    const SubString trimmed = text.TrimLeft();
    unsigned i = 0;
    // Example: "  -42x" gives -42; "99999" stops growing at 32768 and is clamped to 32767, while
    // "-99999" becomes -32768.
    const bool negative = i < trimmed.Length() && trimmed[i] == '-';
    if (i < trimmed.Length() && (trimmed[i] == '-' || trimmed[i] == '+'))
        ++i;
    long value = 0;
    for (; i < trimmed.Length() && trimmed[i] >= '0' && trimmed[i] <= '9'; ++i)
        value = std::min<long>(value * 10 + (trimmed[i] - '0'), INT16_MAX + 1L);
    value = negative ? -value : value;
    return int(std::clamp<long>(value, INT16_MIN, INT16_MAX));
}

// The mail folder of that display name, byte for byte; null when there is none.
TFolder* MailFolderNamed(const TFolderSet& folders, const SubString& name)
{
    if (name.IsEmpty())
        return nullptr;
    return folders.Folders().FirstThat([&name](const TFolder& folder) {
        // News folders are passed over even when one carries the same name.
        return !folder.IsNewsFolder() && IsSameText(folder.Name(), name);
    });
}

void AddTextCondition(String& text, const char* field, int oper, const SubString& pattern)
{
    if (!TMailRule::IsTextCondition(oper, pattern))
        return;
    // Each condition begins with " and ", which Describe strips from the first one with Mid(4).
    text += String(" and ") + field + " " + RuleOperator::Name(oper) + " \"" + pattern + "\"";
}

// The settings file drops blanks around a value and one pair of quotes
// around it; a text that has either keeps them inside a pair of quotes.
String StoredText(const SubString& text)
{
    // A pattern with blanks at either end, or one wrapped in quotes, gets an extra pair of quotes,
    // which the settings file strips again on reading.
    const bool blankAround = !text.IsEmpty() && (text.Trim().Length() != text.Length());
    const bool quoted = text.Length() >= 2 && text[0] == '"' && text[text.Length() - 1] == '"';
    return blankAround || quoted ? "\"" + text + "\"" : String(text);
}

void WriteTextCondition(const String& section, const char* key, const char* operKey, int oper,
                        const SubString& pattern)
{
    // A pattern without a known operator always holds; storing neither keeps
    // it so when the rule is read back.
    if (!TMailRule::IsTextCondition(oper, pattern))
        return;
    WriteString(section.CStr(), key, StoredText(pattern), "");
    WriteString(section.CStr(), operKey, RuleOperator::Name(oper), "");
}

} // namespace

const char* RuleOperator::Name(int oper)
{
    return oper >= 0 && oper < Count ? OperatorNames[oper] : "";
}

String MailRuleSection(int number)
{
    return String::Format("Mail Rule %d", number);
}

bool TMailRule::IsTextCondition(int oper, const SubString& pattern)
{
    return !pattern.IsEmpty() && oper >= 0 && oper < RuleOperator::Count;
}

bool TMailRule::TextConditionHolds(int oper, const SubString& pattern, const SubString& value)
{
    // An empty pattern or an unknown operator returns here before any negation, so "does not
    // contain" with no pattern still holds.
    if (!IsTextCondition(oper, pattern))
        return true;
    const bool holds = PositiveHolds(oper, pattern, value);
    return oper >= RuleOperator::NotEquals ? !holds : holds;
}

bool TMailRule::Matches(const TFolder* folder, const TListMsg& summary) const
{
    TRFC822Msg* message = summary.DisplayedMessage();
    // Without a displayed message there is nothing to test, so the rule does not match.
    if (!message)
        return false;
    // A null inFolder puts no condition on the folder.
    if (inFolder && inFolder != folder)
        return false;
    if (!TextConditionHolds(fromOper, fromPattern, message->From()))
        return false;
    // The condition passes when it holds for either To or CC, so with a negated operator "To does
    // not contain x" matches when only one of the two lacks x.
    if (!TextConditionHolds(toOper, toPattern, message->To()) &&
        !TextConditionHolds(toOper, toPattern, message->CC()))
        return false;
    if (!TextConditionHolds(subjectOper, subjectPattern, message->Subject()))
        return false;
    // An empty mimeType sets no condition on the content type.
    if (!mimeType.IsEmpty() && message->GetContentType() != mimeType)
        return false;
    // Mail without a date is always old enough.
    if (minAgeDays > 0 && message->Date() != 0 &&
        message->Date() >= Now() - minAgeDays * SecondsPerDay)
        return false;
    return true;
}

String TMailRule::Describe() const
{
    String conditions;
    if (inFolder)
        conditions += " and the message is in folder " + inFolder->Name();
    AddTextCondition(conditions, "From:", fromOper, fromPattern);
    AddTextCondition(conditions, "To:", toOper, toPattern);
    AddTextCondition(conditions, "Subject:", subjectOper, subjectPattern);
    if (!mimeType.IsEmpty())
        conditions += " and MIME Type is " + mimeType;
    // One day is worded in the singular; zero or negative ages add nothing, just as Matches tests
    // only a positive age.
    if (minAgeDays == 1)
        conditions += " and the message is at least 1 day old";
    else if (minAgeDays > 1)
        conditions += String::Format(" and the message is at least %d days old", minAgeDays);

    // With View and Delete, done is ", view the message immediately, discard the message". Two
    // parts turn the last comma into " and"; three or more keep it and put "and" after it. Mid(2)
    // below then drops the leading ", ".
    String done;
    unsigned parts = 0;
    unsigned lastPart = 0;
    // add records where each part starts, so that the last one can be rejoined with "and"
    // afterwards; every part begins with ", ".
    const auto add = [&](const SubString& part) {
        lastPart = done.Length();
        done += part;
        ++parts;
    };
    if (actions & RuleAction::Move)
        add(", move the message to folder \"" + (moveToFolder ? moveToFolder->Name() : String()) +
            "\"");
    if (actions & RuleAction::View)
        add(", view the message immediately");
    if (actions & RuleAction::Notify)
        add(", show a notification");
    if (actions & RuleAction::Delete)
        add(", discard the message");
    if (actions & RuleAction::Copy)
        add(", store the message in " + saveToFile);
    if (actions & RuleAction::Run)
        add(", use message as input for " + runProgram);
    // The last part is joined with "and", after a comma when there are more than two.
    if (parts == 2)
        done = done.Left(lastPart) + " and" + done.Mid(lastPart + 1);
    else if (parts >= 3)
        done = done.Left(lastPart + 2) + "and" + done.Mid(lastPart + 1);

    return "When" + conditions.Mid(4) + " then " + done.Mid(2) + ".";
}

void TMailRule::WriteSection(int number)
{
    // A negative number keeps the current section number, as FolderRenamed uses it; a rule never
    // read or numbered (still -1) is not stored.
    if (number >= 0)
        sectionNumber = number;
    if (sectionNumber < 0)
        return;
    const String section = MailRuleSection(sectionNumber);
    const char* name = section.CStr();
    // The section is emptied first, so that the keys of conditions or actions that are now unset
    // do not linger and come back on reading.
    DeleteSection(name);
    WriteTextCondition(section, "From", "FromOper", fromOper, fromPattern);
    WriteTextCondition(section, "To", "ToOper", toOper, toPattern);
    WriteTextCondition(section, "Subject", "SubjectOper", subjectOper, subjectPattern);
    WriteString(name, "MIME Type", mimeType, "");
    if (inFolder)
        WriteString(name, "In Folder", inFolder->Name(), "");
    if (minAgeDays > 0)
        WriteString(name, "Age", String::Format("%d", minAgeDays), "");
    // The action set is stored as a decimal number, for example Move and Delete as "9".
    WriteString(name, "Actions", String::Format("%u", unsigned(actions)), "");
    // Details are stored only for the actions in the set; the others read back as empty.
    if (actions & RuleAction::Notify)
        WriteString(name, "Notification", StoredText(notification), "");
    if ((actions & RuleAction::Move) && moveToFolder)
        WriteString(name, "Move To Folder", moveToFolder->Name(), "");
    if (actions & RuleAction::Copy)
        WriteString(name, "Save To File", saveToFile, "");
    if (actions & RuleAction::Run)
        WriteString(name, "Run Program", runProgram, "");
}

void TMailRule::RemoveSection() const
{
    // Rules that were never stored, such as the built-in one, still have -1 and have nothing to
    // remove.
    if (sectionNumber >= 0)
        DeleteSection(MailRuleSection(sectionNumber).CStr());
}

bool TMailRule::RefersTo(const TFolder* folder) const
{
    // A null folder refers to nothing, even though a rule's unset folders are null as well.
    return folder && (inFolder == folder || moveToFolder == folder);
}

bool TMailRule::ReadSection(int number, const TFolderSet& folders)
{
    const String section = MailRuleSection(number);
    const char* name = section.CStr();
    // LoadRules reads sections 1, 2, ... and stops at the first missing one, so the numbering has
    // to stay contiguous.
    if (!HasSection(name))
        return false;
    fromPattern = ReadString(name, "From", "");
    fromOper = OperatorOf(ReadString(name, "FromOper", ""));
    toPattern = ReadString(name, "To", "");
    toOper = OperatorOf(ReadString(name, "ToOper", ""));
    subjectPattern = ReadString(name, "Subject", "");
    subjectOper = OperatorOf(ReadString(name, "SubjectOper", ""));
    mimeType = ReadString(name, "MIME Type", "");
    // A name that no longer belongs to a mail folder reads as null: no folder condition, and a
    // Move with nowhere to go.
    inFolder = MailFolderNamed(folders, ReadString(name, "In Folder", ""));
    minAgeDays = StoredNumber(ReadString(name, "Age", "0"));
    // Negative stored values become 0; StoredNumber already keeps values at or below 32767, so the
    // cast cannot wrap.
    actions = uint16_t(std::max(0, StoredNumber(ReadString(name, "Actions", "0"))));
    notification = ReadString(name, "Notification", "");
    moveToFolder = MailFolderNamed(folders, ReadString(name, "Move To Folder", ""));
    saveToFile = ReadString(name, "Save To File", "");
    runProgram = ReadString(name, "Run Program", "");
    // Whatever is read from a section is a user rule; only AddSentMailRule makes a built-in one.
    builtIn = false;
    sectionNumber = number;
    return true;
}
