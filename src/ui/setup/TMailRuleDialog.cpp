/*
 * Edits one mail rule in a modal dialog built from a template of dialog units: a "When" group of
 * conditions and a "Then" group of actions. The constructor adds the days field, caps field
 * lengths, fills the operator, folder and type lists, copies the rule into the controls, wires the
 * signals and sets the OK state. Three constexpr tables pair each text condition, text action and
 * plain action with its control ids and TMailRule members, so showing, checking and storing walk
 * the same rows. On OK, StoreRule writes the controls into the given rule, or into a new one that
 * TakeNewRule hands out.
 */
#include "ui/setup/TMailRuleDialog.h"

#include "core/prompter/TPrompter.h"
#include "core/prompter/TWaitCursor.h"
#include "core/texts/Language.h"
#include "mime/viewers/MimeViewers.h"
#include "rules/TMailRule.h"
#include "store/folders/TFolder.h"
#include "store/folders/TFolderSet.h"
#include "ui/widgets/FileQuestion.h"
#include "ui/widgets/QtText.h"
#include "ui/widgets/SortedPlace.h"
#include "ui/widgets/TNumEdit.h"
#include "uupc/programs/ExternalPrograms.h"
#include "uupc/settings/Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <array>

namespace {

using D = TMailRuleDialog;

// Maximum characters in each From, To and Subject pattern and in the typed MIME type.
constexpr int PatternLimit = 31;
// Maximum characters in the notification text.
constexpr int NotificationLimit = 39;
// Maximum characters in the copy path and in the program command line.
constexpr int PathLimit = 143;
// Text ids passed to LoadText for the filters of the two file questions.
constexpr int ProgramsFilterText = 4134;
constexpr int AllFilesFilterText = 4137;
// Help context of the dialog itself; the next two go to AskFileName for the browse questions and
// match the help entries of the copy and run controls.
constexpr uint32_t EditorHelp = 900;
constexpr uint32_t FileHelp = 914;
constexpr uint32_t ProgramHelp = 915;

// The template "Vormel_MailRule", in dialog units; the days field (a
// TNumEdit) is placed after it.
const TDialogControl Controls[] = {
    {TControlKind::GroupBox, -1, "When", 6, 4, 288, 98},
    {TControlKind::CheckBox, D::InFolderCheck, "Message is in folder", 12, 16, 104, 10},
    {TControlKind::DropDownList, D::InFolderList, "", 120, 14, 168, 80},
    {TControlKind::CheckBox, D::TypeCheck, "Message type is", 12, 30, 104, 10},
    {TControlKind::ComboBox, D::TypeBox, "", 120, 28, 168, 80},
    {TControlKind::CheckBox, D::FromCheck, "From:", 12, 44, 60, 10},
    {TControlKind::DropDownList, D::FromOperList, "", 74, 42, 72, 90},
    {TControlKind::Edit, D::FromEdit, "", 150, 42, 138, 12},
    {TControlKind::CheckBox, D::ToCheck, "To:", 12, 58, 60, 10},
    {TControlKind::DropDownList, D::ToOperList, "", 74, 56, 72, 90},
    {TControlKind::Edit, D::ToEdit, "", 150, 56, 138, 12},
    {TControlKind::CheckBox, D::SubjectCheck, "Subject", 12, 72, 60, 10},
    {TControlKind::DropDownList, D::SubjectOperList, "", 74, 70, 72, 90},
    {TControlKind::Edit, D::SubjectEdit, "", 150, 70, 138, 12},
    {TControlKind::CheckBox, D::AgeCheck, "Message is at least", 12, 86, 104, 10},
    {TControlKind::Static, -1, "days old", 150, 87, 60, 8},
    {TControlKind::GroupBox, -1, "Then", 6, 106, 288, 84},
    {TControlKind::CheckBox, D::MoveCheck, "Move message to folder", 12, 118, 104, 10},
    {TControlKind::DropDownList, D::MoveList, "", 120, 116, 168, 80},
    {TControlKind::CheckBox, D::DeleteCheck, "Delete the message", 12, 132, 104, 10},
    {TControlKind::CheckBox, D::ViewCheck, "View message immediately", 120, 132, 120, 10},
    {TControlKind::CheckBox, D::NotifyCheck, "Notify with this text", 12, 146, 104, 10},
    {TControlKind::Edit, D::NotifyEdit, "", 120, 144, 168, 12},
    {TControlKind::CheckBox, D::CopyCheck, "Copy message to file", 12, 160, 104, 10},
    {TControlKind::Edit, D::CopyEdit, "", 120, 158, 150, 12},
    {TControlKind::Button, D::CopyBrowse, "...", 272, 158, 16, 12},
    {TControlKind::CheckBox, D::RunCheck, "Run program", 12, 174, 104, 10},
    {TControlKind::Edit, D::RunEdit, "", 120, 172, 150, 12},
    {TControlKind::Button, D::RunBrowse, "...", 272, 172, 16, 12},
    {TControlKind::DefaultButton, Cm::Ok, "OK", 132, 196, 50, 14},
    {TControlKind::Button, Cm::Cancel, "Cancel", 188, 196, 50, 14},
    {TControlKind::Button, Cm::Help, "Help", 244, 196, 50, 14},
};
// The dialog is 300 by 216 dialog units; the constructor then fixes the widget at the size this
// gives.
const TDialogTemplate Template{"Vormel_MailRule", "Message rules", 300, 216, Controls};

// Maps each control id to a help context. A condition's or action's box, list, field and browse
// button share one context: CopyCheck, CopyEdit and CopyBrowse all give 914. HelpTable joins these
// entries with grayDialogHelpTable.
const THelpEntry HelpEntries[] = {
    {D::InFolderCheck, 901}, {D::InFolderList, 901}, {D::TypeCheck, 902},
    {D::TypeBox, 902},       {D::FromCheck, 903},    {D::FromOperList, 903},
    {D::FromEdit, 903},      {D::ToCheck, 904},      {D::ToOperList, 904},
    {D::ToEdit, 904},        {D::SubjectCheck, 905}, {D::SubjectOperList, 905},
    {D::SubjectEdit, 905},   {D::AgeCheck, 906},     {D::AgeEdit, 906},
    {D::MoveCheck, 910},     {D::MoveList, 910},     {D::DeleteCheck, 911},
    {D::ViewCheck, 912},     {D::NotifyCheck, 913},  {D::NotifyEdit, 913},
    {D::CopyCheck, 914},     {D::CopyEdit, 914},     {D::CopyBrowse, 914},
    {D::RunCheck, 915},      {D::RunEdit, 915},      {D::RunBrowse, 915},
};

// A text condition's controls: its box, operator list and pattern field.
struct TTextControls
{
    int check;
    int operList;
    int edit;
    // The TMailRule member that holds this condition's pattern, used as rule->*pattern.
    String TMailRule::*pattern;
    // The rule member that holds the chosen operator, which is the row index in the operator list.
    int TMailRule::*oper;
};
// The constructor, FillLists, ShowRule, ConnectEvents, HasCompleteCondition and StoreRule all loop
// over these rows. A new text condition also needs its controls, its help entries and a pair in
// ConnectEvents' editedChecks.
constexpr std::array<TTextControls, 3> TextConditions{{
    {D::FromCheck, D::FromOperList, D::FromEdit, &TMailRule::fromPattern, &TMailRule::fromOper},
    {D::ToCheck, D::ToOperList, D::ToEdit, &TMailRule::toPattern, &TMailRule::toOper},
    {D::SubjectCheck, D::SubjectOperList, D::SubjectEdit, &TMailRule::subjectPattern,
     &TMailRule::subjectOper},
}};

// An action with a text: its box, its field and the rule's text.
struct TTextAction
{
    // The RuleAction bit that this row sets in rule->actions.
    uint16_t action;
    int check;
    int edit;
    // The rule member that receives the field's text on OK, and only when the box is checked.
    String TMailRule::*text;
};
// Each of these actions is complete only when its box is checked and its field is not empty.
constexpr std::array<TTextAction, 3> TextActions{{
    {RuleAction::Notify, D::NotifyCheck, D::NotifyEdit, &TMailRule::notification},
    {RuleAction::Copy, D::CopyCheck, D::CopyEdit, &TMailRule::saveToFile},
    {RuleAction::Run, D::RunCheck, D::RunEdit, &TMailRule::runProgram},
}};

// The actions that are complete with their box alone.
struct TPlainAction
{
    uint16_t action;
    int check;
};
// Delete and View set their bit on a checked box and need no other value.
constexpr std::array<TPlainAction, 2> PlainActions{{
    {RuleAction::Delete, D::DeleteCheck},
    {RuleAction::View, D::ViewCheck},
}};

// Any text counts, blanks included; unlike CheckByText it does not trim.
bool HasText(const QLineEdit* edit)
{
    return !edit->text().isEmpty();
}

// Adds a row in its sorted place (letter case ignored) unless it is there already.
void AddSortedOnce(QComboBox* box, const QString& text)
{
    // Empty texts are skipped. MatchFixedString compares without case, so "Text/Plain" is not
    // added when "text/plain" is already a row.
    if (text.isEmpty() || box->findText(text, Qt::MatchFixedString) >= 0)
        return;
    // SortedPlace gets the row count and a test for whether the new text sorts before the row at
    // an index; its result is the insert position.
    const int row = SortedPlace(box->count(), [&](int at) {
        return QString::compare(text, box->itemText(at), Qt::CaseInsensitive) < 0;
    });
    box->insertItem(row, text);
}

} // namespace

TMailRuleDialog::TMailRuleDialog(QWidget* parent, TMailRule* rule, const TFolderSet& folders)
    : TGrayDialog(parent, Template), rule(rule), folders(folders)
{
    // This object lives until the constructor returns, so it covers the list filling below.
    const TWaitCursor wait;
    SetHelpContext(EditorHelp);
    setModal(true);
    // Fixes the size the template gave, so the dialog cannot be resized.
    setFixedSize(size());
    // The days field is not in the template; it must exist before the length caps, ShowRule and
    // ConnectEvents look up AgeEdit.
    CreateNumberField();
    for (const TTextControls& c : TextConditions)
        Edit(c.edit)->setMaxLength(PatternLimit);
    Combo(TypeBox)->lineEdit()->setMaxLength(PatternLimit);
    Edit(NotifyEdit)->setMaxLength(NotificationLimit);
    Edit(CopyEdit)->setMaxLength(PathLimit);
    Edit(RunEdit)->setMaxLength(PathLimit);
    // FillLists must come before ShowRule, which selects rows and operators by index;
    // UpdateOkButton runs last, once the controls hold the rule's values.
    FillLists();
    ShowRule();
    ConnectEvents();
    UpdateOkButton();
}

TMailRuleDialog::~TMailRuleDialog() = default;

std::unique_ptr<TMailRule> TMailRuleDialog::TakeNewRule()
{
    // Moves out the rule that StoreRule made. Without OK on a new rule, or on a second call, it
    // gives null. Rule() still points at the moved rule, which the caller then owns.
    return std::move(newRule);
}

const THelpTable& TMailRuleDialog::HelpTable() const
{
    // Built once, on the first call.
    static const THelpTable table{&grayDialogHelpTable, HelpEntries};
    return table;
}

void TMailRuleDialog::CreateNumberField()
{
    // The dialog owns the field as its Qt parent.
    auto* days = new TNumEdit(this);
    // Placed at 120,85 and 26 units wide, between the age box and the "days old" text, which
    // starts at 150.
    PlaceControl(days, AgeEdit, 120, 85, 26, 12);
    // The field is created after the template controls and would come last in the tab chain; these
    // two calls put it between the age box and the move box.
    setTabOrder(Check(AgeCheck), days);
    setTabOrder(days, Check(MoveCheck));
}

// Typed lookups of a control by id through Control<T>; each caller passes an id of the matching
// kind.
QCheckBox* TMailRuleDialog::Check(int id) const
{
    return Control<QCheckBox>(id);
}

QComboBox* TMailRuleDialog::Combo(int id) const
{
    return Control<QComboBox>(id);
}

QLineEdit* TMailRuleDialog::Edit(int id) const
{
    return Control<QLineEdit>(id);
}

void TMailRuleDialog::FillLists()
{
    // Each operator list gets the RuleOperator names in index order, so a row index equals the
    // operator value stored in the rule.
    for (const TTextControls& c : TextConditions) {
        for (int oper = 0; oper < RuleOperator::Count; ++oper)
            Combo(c.operList)->addItem(QString::fromLatin1(RuleOperator::Name(oper)));
    }
    // News folders are left out of both folder lists.
    for (TFolder* folder : folders.Folders()) {
        if (!folder->IsNewsFolder())
            folderRows.push_back(folder);
    }
    // stable_sort keeps the set's order among names that differ only in case, such as "Inbox" and
    // "INBOX".
    std::stable_sort(folderRows.begin(), folderRows.end(), [](TFolder* a, TFolder* b) {
        return QString::compare(ToQString(a->Name()), ToQString(b->Name()), Qt::CaseInsensitive) <
               0;
    });
    // Both lists get the same rows, so one index into folderRows serves InFolderList and MoveList.
    for (TFolder* folder : folderRows) {
        Combo(InFolderList)->addItem(ToQString(folder->Name()));
        Combo(MoveList)->addItem(ToQString(folder->Name()));
    }
    FillTypeBox();
}

void TMailRuleDialog::FillTypeBox()
{
    QComboBox* box = Combo(TypeBox);
    // Types come first from the keys of the "MIME Viewers" settings, then from the suggested
    // viewers; AddSortedOnce drops any repeats across both.
    for (const String& type : ReadKeyNames("MIME Viewers"))
        AddSortedOnce(box, ToQString(type));
    for (const TViewerSuggestion& suggestion : SuggestedViewers())
        AddSortedOnce(box, ToQString(suggestion.type));
    // Selects the first type, or nothing when no type was found.
    box->setCurrentIndex(box->count() > 0 ? 0 : -1);
}

void TMailRuleDialog::SelectFolder(int listId, const TFolder* folder)
{
    // A folder that is not in folderRows (null, or a news folder) clears the selection to -1; a
    // folder in the third row selects index 2.
    const auto found = std::find(folderRows.begin(), folderRows.end(), folder);
    Combo(listId)->setCurrentIndex(found == folderRows.end() ? -1
                                                             : int(found - folderRows.begin()));
}

TFolder* TMailRuleDialog::SelectedFolder(int listId) const
{
    // Gives null for -1 and for any index outside folderRows.
    const int index = Combo(listId)->currentIndex();
    return index >= 0 && index < int(folderRows.size()) ? folderRows[size_t(index)] : nullptr;
}

void TMailRuleDialog::ShowRule()
{
    // Operators and folders start unselected. With no rule the dialog stays this way, with the
    // template's boxes and fields and the type box on its first row.
    for (const TTextControls& c : TextConditions)
        Combo(c.operList)->setCurrentIndex(-1);
    SelectFolder(InFolderList, nullptr);
    SelectFolder(MoveList, nullptr);
    if (!rule)
        return;
    // The folder pointer converts to bool, so the box is checked exactly when the rule names a
    // folder.
    Check(InFolderCheck)->setChecked(rule->inFolder);
    SelectFolder(InFolderList, rule->inFolder);
    // An empty MIME type turns the type condition off, and the type box keeps the row FillTypeBox
    // chose.
    Check(TypeCheck)->setChecked(!rule->mimeType.IsEmpty());
    if (!rule->mimeType.IsEmpty())
        Combo(TypeBox)->setEditText(ToQString(rule->mimeType));
    for (const TTextControls& c : TextConditions) {
        const String& pattern = rule->*c.pattern;
        Check(c.check)->setChecked(!pattern.IsEmpty());
        const int oper = rule->*c.oper;
        // An operator shows only together with a pattern and only within 0 to Count-1. A stored -1
        // or Count leaves the list unselected, and that condition stays incomplete until an
        // operator is chosen.
        const bool known = oper >= 0 && oper < RuleOperator::Count;
        Combo(c.operList)->setCurrentIndex(!pattern.IsEmpty() && known ? oper : -1);
        Edit(c.edit)->setText(ToQString(pattern));
    }
    // An age of 0 or less means no age condition and an empty days field.
    Check(AgeCheck)->setChecked(rule->minAgeDays > 0);
    Edit(AgeEdit)->setText(rule->minAgeDays > 0 ? QString::number(rule->minAgeDays) : QString());
    // Move is a bit of rule->actions; the list shows moveToFolder whatever that bit is.
    Check(MoveCheck)->setChecked(rule->actions & RuleAction::Move);
    SelectFolder(MoveList, rule->moveToFolder);
    for (const TPlainAction& a : PlainActions)
        Check(a.check)->setChecked(rule->actions & a.action);
    for (const TTextAction& a : TextActions) {
        Check(a.check)->setChecked(rule->actions & a.action);
        // The stored text is shown whatever the action bit is.
        Edit(a.edit)->setText(ToQString(rule->*a.text));
    }
}

void TMailRuleDialog::ConnectEvents()
{
    // clicked fires only for user clicks, not for setChecked, so ShowRule's values do not pass
    // through here.
    for (QCheckBox* box : findChildren<QCheckBox*>())
        connect(box, &QCheckBox::clicked, this, &TMailRuleDialog::UpdateOkButton);
    // Choosing a row in one of these lists checks the box of its condition or action.
    const std::pair<int, int> chosenChecks[] = {
        {InFolderList, InFolderCheck}, {TypeBox, TypeCheck}, {MoveList, MoveCheck}};
    for (const auto& [list, check] : chosenChecks) {
        connect(Combo(list), &QComboBox::activated, this, [this, check] {
            Check(check)->setChecked(true);
            UpdateOkButton();
        });
    }
    // The type box's own line edit is listed, so typing a MIME type checks TypeCheck the way
    // typing in a field does.
    const std::pair<QLineEdit*, int> editedChecks[] = {{Combo(TypeBox)->lineEdit(), TypeCheck},
                                                       {Edit(FromEdit), FromCheck},
                                                       {Edit(ToEdit), ToCheck},
                                                       {Edit(SubjectEdit), SubjectCheck},
                                                       {Edit(AgeEdit), AgeCheck},
                                                       {Edit(NotifyEdit), NotifyCheck},
                                                       {Edit(CopyEdit), CopyCheck},
                                                       {Edit(RunEdit), RunCheck}};
    // textEdited reports only user typing, not setText.
    for (const auto& [edit, check] : editedChecks) {
        connect(edit, &QLineEdit::textEdited, this,
                [this, check](const QString& text) { CheckByText(check, text); });
    }
    // Choosing an operator only rechecks OK; it does not check the condition's box.
    for (const TTextControls& c : TextConditions)
        connect(Combo(c.operList), &QComboBox::activated, this, &TMailRuleDialog::UpdateOkButton);
}

void TMailRuleDialog::CheckByText(int checkId, const QString& text)
{
    // Typing checks the box, and clearing the field or leaving only blanks unchecks it: "  "
    // unchecks, " a" checks.
    Check(checkId)->setChecked(!text.trimmed().isEmpty());
    UpdateOkButton();
}

bool TMailRuleDialog::HasCompleteCondition() const
{
    // A checked condition counts only with its value: a selected folder, some type text, an
    // operator together with a pattern, or some days text.
    if (Check(InFolderCheck)->isChecked() && SelectedFolder(InFolderList))
        return true;
    if (Check(TypeCheck)->isChecked() && !Combo(TypeBox)->currentText().isEmpty())
        return true;
    for (const TTextControls& c : TextConditions) {
        if (Check(c.check)->isChecked() && Combo(c.operList)->currentIndex() >= 0 &&
            HasText(Edit(c.edit)))
            return true;
    }
    // Any days text counts, since HasText does not parse it.
    return Check(AgeCheck)->isChecked() && HasText(Edit(AgeEdit));
}

bool TMailRuleDialog::HasCompleteAction() const
{
    if (Check(MoveCheck)->isChecked() && SelectedFolder(MoveList))
        return true;
    // Delete and View need no value, so checking either one completes the action side.
    for (const TPlainAction& a : PlainActions) {
        if (Check(a.check)->isChecked())
            return true;
    }
    for (const TTextAction& a : TextActions) {
        if (Check(a.check)->isChecked() && HasText(Edit(a.edit)))
            return true;
    }
    return false;
}

void TMailRuleDialog::UpdateOkButton()
{
    // From checked with an operator and "bob", plus Delete checked, enables OK; unchecking Delete
    // disables it again.
    Control<QPushButton>(Cm::Ok)->setEnabled(HasCompleteCondition() && HasCompleteAction());
}

void TMailRuleDialog::Command(int id)
{
    switch (id) {
    case Cm::Ok:
        // Ignores OK while the rule is incomplete, from whatever source the command came.
        if (!Control<QPushButton>(Cm::Ok)->isEnabled())
            return;
        Control<QPushButton>(Cm::Ok)->setFocus();
        StoreRule();
        // After storing, break hands OK on to TGrayDialog::Command; the browse cases return, so
        // the base never sees them.
        break;
    case CopyBrowse:
        ChooseFile();
        return;
    case RunBrowse:
        ChooseProgram();
        return;
    default:
        break;
    }
    TGrayDialog::Command(id);
}

void TMailRuleDialog::StoreRule()
{
    // A new rule is made only here, on OK; from then on rule points at it, so Rule() is no longer
    // null.
    if (!rule) {
        newRule = std::make_unique<TMailRule>();
        rule = newRule.get();
    }
    // Texts and age are cleared first, so anything left unchecked ends up empty or 0, which
    // ShowRule reads back as off.
    rule->mimeType = String();
    for (const TTextControls& c : TextConditions)
        rule->*c.pattern = String();
    for (const TTextAction& a : TextActions)
        rule->*a.text = String();
    rule->minAgeDays = 0;

    // A checked box with no folder selected stores null, the same as an unchecked box.
    rule->inFolder = Check(InFolderCheck)->isChecked() ? SelectedFolder(InFolderList) : nullptr;
    if (Check(TypeCheck)->isChecked())
        rule->mimeType = FromQString(Combo(TypeBox)->currentText());
    for (const TTextControls& c : TextConditions) {
        // The operator is stored even when its condition is off, and it is -1 when none was
        // chosen.
        rule->*c.oper = Combo(c.operList)->currentIndex();
        if (Check(c.check)->isChecked())
            rule->*c.pattern = FromQString(Edit(c.edit)->text());
    }
    if (Check(AgeCheck)->isChecked())
        rule->minAgeDays = Edit(AgeEdit)->text().toInt();

    // actions is rebuilt from the boxes alone, so no earlier bit survives.
    rule->actions = 0;
    if (Check(MoveCheck)->isChecked())
        rule->actions |= RuleAction::Move;
    for (const TPlainAction& a : PlainActions) {
        if (Check(a.check)->isChecked())
            rule->actions |= a.action;
    }
    for (const TTextAction& a : TextActions) {
        if (Check(a.check)->isChecked()) {
            rule->actions |= a.action;
            rule->*a.text = FromQString(Edit(a.edit)->text());
        }
    }
    // moveToFolder follows the Move bit: null when Move is off, otherwise the selection, which can
    // also be null.
    rule->moveToFolder = (rule->actions & RuleAction::Move) ? SelectedFolder(MoveList) : nullptr;
}

void TMailRuleDialog::ChooseFile()
{
    TFileQuestion question;
    question.title = "Select File Name To Save Message In";
    question.filter = LoadText(AllFilesFilterText);
    // The current field text is the starting name; if the question is cancelled, the field and box
    // stay as they were.
    question.fileName = FromQString(Edit(CopyEdit)->text());
    if (!AskFileName(*this, question, TFileQuestionKind::Save, FileHelp))
        return;
    Edit(CopyEdit)->setText(ToQString(question.fileName));
    // setText above emits no textEdited, so the box is set here, and OK is rechecked as well.
    CheckByText(CopyCheck, Edit(CopyEdit)->text());
}

void TMailRuleDialog::ChooseProgram()
{
    TFileQuestion question;
    question.title = "Select Program To Run For Message";
    // Programs here have no extension of their own: the programs' filter takes every file.
    question.filter =
        LoadText(ProgramsFilterText) + SubString("\0*\0", 3) + LoadText(AllFilesFilterText);
    // Asks with the Open kind, unlike the Save kind used for the copy file.
    if (!AskFileName(*this, question, TFileQuestionKind::Open, ProgramHelp))
        return;
    // The field holds a command line: a name with blanks stays one word.
    Edit(RunEdit)->setText(ToQString(QuoteCommandWord(question.fileName)));
    // As in ChooseFile, the box and OK are updated by hand after setText.
    CheckByText(RunCheck, Edit(RunEdit)->text());
}
