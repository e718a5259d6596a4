/*
 * Lists every mail rule that is not built in, each as its Describe() sentence, in a resizable
 * modeless dialog; Open keeps at most one alive through a QPointer. New and Edit run
 * TMailRuleDialog modally. Edits change the rule objects at once, new rules wait in newRules, and
 * Delete drops only the row. On OK, if anything changed, StoreRules rebuilds the set in row order
 * and rewrites the numbered sections. The dialog is the set's watcher from construction until
 * done, and it drops or rewrites rows when folders are deleted or renamed.
 */
#include "ui/setup/TMailRuleListDialog.h"

#include "core/diagnostics/MessageBoxes.h"
#include "core/prompter/TPrompter.h"
#include "rules/TMailRule.h"
#include "rules/TMailRuleSet.h"
#include "ui/main/TFoldersWnd.h"
#include "ui/setup/TMailRuleDialog.h"
#include "ui/widgets/ControlId.h"
#include "ui/widgets/QtText.h"
#include "ui/widgets/TExtListBox.h"
#include "uupc/settings/Settings.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <cstdint>

namespace {

using D = TMailRuleListDialog;

// Help context of the list, then the text id and caption id of the delete question.
constexpr uint32_t ListHelp = 930;
constexpr int DeleteRuleText = 4233;
constexpr int DeleteRuleCaption = 4232;

const TDialogControl Controls[] = {
    {TControlKind::ListBox, D::RuleList, "", 6, 6, 348, 90},
    {TControlKind::Edit, D::DescriptionField, "", 6, 100, 348, 24,
     ControlStyle::MultiLine | ControlStyle::ReadOnly},
    {TControlKind::Button, D::NewButton, "New...", 6, 130, 50, 14},
    {TControlKind::Button, D::EditButton, "Edit...", 60, 130, 50, 14, ControlStyle::Disabled},
    {TControlKind::Button, D::DeleteButton, "Delete", 114, 130, 50, 14, ControlStyle::Disabled},
    {TControlKind::DefaultButton, Cm::Ok, "OK", 196, 130, 50, 14},
    {TControlKind::Button, Cm::Cancel, "Cancel", 250, 130, 50, 14},
    {TControlKind::Button, Cm::Help, "Help", 304, 130, 50, 14},
};
const TDialogTemplate Template{"Vormel_MailRuleList", "Mail Rules", 360, 150, Controls};

// Where each control stays while the dialog is resized (left, top, right, bottom).
struct TAnchor
{
    int id;
    int left, top, right, bottom;
};
constexpr TAnchor Anchors[] = {
    {D::RuleList, 0, 0, 1000, 1000},      {D::DescriptionField, 0, 1000, 1000, 1000},
    {D::NewButton, 0, 1000, 0, 1000},     {D::EditButton, 0, 1000, 0, 1000},
    {D::DeleteButton, 0, 1000, 0, 1000},  {Cm::Ok, 1000, 1000, 1000, 1000},
    {Cm::Cancel, 1000, 1000, 1000, 1000}, {Cm::Help, 1000, 1000, 1000, 1000},
};

// QPointer becomes null once the dialog, which deletes itself on close, is gone, so the next Open
// makes a new one.
QPointer<TMailRuleListDialog> current;

// The rule's address is kept as the row's item data; RuleAt casts it back and FindData finds a row
// by it.
long RowData(TMailRule* rule)
{
    return long(reinterpret_cast<intptr_t>(rule));
}

} // namespace

TMailRuleListDialog* TMailRuleListDialog::Open(QWidget* owner, TMailRuleSet& rules,
                                               const TFolderSet& folders)
{
    // A second Open reuses the live dialog and only brings it forward.
    if (!current) {
        current = new TMailRuleListDialog(owner, rules, folders);
        current->setAttribute(Qt::WA_DeleteOnClose);
    }
    // showNormal also restores a minimized dialog.
    current->showNormal();
    current->raise();
    current->activateWindow();
    return current;
}

TMailRuleListDialog* TMailRuleListDialog::Current()
{
    return current;
}

TMailRuleListDialog::TMailRuleListDialog(QWidget* parent, TMailRuleSet& rules,
                                         const TFolderSet& folders)
    : TGrayDialog(parent, Template), rules(rules), folders(folders),
      list(Control<TExtListBox>(RuleList))
{
    SetHelpContext(ListHelp);
    for (const TAnchor& a : Anchors)
        Scaling().Anchor(FindControl(this, a.id), a.left, a.top, a.right, a.bottom);
    // The minimum applies even when the template's own size is smaller: a template 500 pixels wide
    // starts at 620.
    setMinimumSize(MinWidth, MinHeight);
    resize(std::max(width(), MinWidth), std::max(height(), MinHeight));
    // Built-in rules are never listed, so they cannot be edited or deleted here.
    for (TMailRule* rule : rules) {
        if (!rule->builtIn)
            AddRow(rule);
    }
    connect(list, &QListWidget::itemSelectionChanged, this, &TMailRuleListDialog::SelectionChanged);
    // A double-click goes through Edit, which does nothing without a selection.
    connect(list, &QListWidget::itemDoubleClicked, this, [this] { Command(EditButton); });
    // From here on, the set reports folder changes to FolderDeleted and FolderRenamed until done
    // unregisters the dialog.
    rules.SetWatcher(this);
}

TMailRuleListDialog::~TMailRuleListDialog() = default;

void TMailRuleListDialog::AddRow(TMailRule* rule)
{
    list->AddString(rule->Describe(), RowData(rule));
}

TMailRule* TMailRuleListDialog::RuleAt(int row) const
{
    // Row -1, meaning no selection, gives null.
    return row >= 0 ? reinterpret_cast<TMailRule*>(intptr_t(list->ItemData(row))) : nullptr;
}

void TMailRuleListDialog::SelectionChanged()
{
    const int row = list->SelectedIndex();
    Control<QPushButton>(EditButton)->setEnabled(row >= 0);
    Control<QPushButton>(DeleteButton)->setEnabled(row >= 0);
    Control<QPlainTextEdit>(DescriptionField)
        ->setPlainText(row >= 0 ? ToQString(list->ItemText(row)) : QString());
}

void TMailRuleListDialog::Command(int id)
{
    switch (id) {
    case NewButton:
        EditRule(nullptr);
        return;
    case EditButton:
        if (TMailRule* rule = RuleAt(list->SelectedIndex()))
            EditRule(rule);
        return;
    case DeleteButton:
        DeleteRow();
        return;
    case Cm::Ok:
        // OK without changes stores nothing. Cancel never stores, but rules already edited in
        // place stay edited.
        if (modified)
            StoreRules();
        break;
    default:
        break;
    }
    TGrayDialog::Command(id);
}

void TMailRuleListDialog::done(int result)
{
    // Unregisters before the base handles the result.
    rules.SetWatcher(nullptr);
    TGrayDialog::done(result);
}

void TMailRuleListDialog::EditRule(TMailRule* rule)
{
    // Runs the editor modally on the stack; for a new rule the editor owns the made rule until
    // TakeNewRule.
    TMailRuleDialog editor(this, rule, folders);
    editor.exec();
    TMailRule* edited = editor.Rule();
    // Null only when a new rule was cancelled. For an existing rule, edited is that rule even
    // after Cancel, so its row is described again and modified is set either way.
    if (!edited)
        return;
    const String text = edited->Describe();
    if (rule) {
        // Finds the row by the rule's address, selects it again and refreshes the description
        // field.
        const int row = list->FindData(RowData(rule));
        list->item(row)->setText(ToQString(text));
        list->SetSelectedIndex(row);
        SelectionChanged();
    } else {
        // Ownership of the new rule moves into newRules, and its row is appended at the end.
        newRules.push_back(editor.TakeNewRule());
        AddRow(edited);
    }
    modified = true;
}

void TMailRuleListDialog::DeleteRow()
{
    const int row = list->SelectedIndex();
    // With no selection, or with any answer but Yes, the list stays as it is; No is the default
    // button.
    if (row < 0 ||
        AskBox(DeleteRuleText, DeleteRuleCaption, Mb::YesNo | Mb::DefaultButton2) != Id::Yes)
        return;
    // Only the row is removed; the rule object stays in the set or in newRules until StoreRules.
    delete list->takeItem(row);
    list->SetSelectedIndex(-1);
    SelectionChanged();
    modified = true;
}

void TMailRuleListDialog::StoreRules()
{
    std::vector<TMailRule*> rows;
    // A rule for which Detach fails is one of the new rules. It is found and released from
    // newRules, so newRules no longer frees it, and rows takes it over as a raw pointer.
    for (int row = 0; row < list->count(); ++row) {
        TMailRule* rule = RuleAt(row);
        if (!rules.Detach(rule)) {
            const auto made = std::find_if(newRules.begin(), newRules.end(),
                                           [rule](const auto& r) { return r.get() == rule; });
            made->release();
            newRules.erase(made);
        }
        // Each listed rule's old section is removed before the rules are numbered again.
        rule->RemoveSection();
        rows.push_back(rule);
    }
    // Rules still in the set that are not built in are the deleted rows; their sections are
    // removed and the set drops them.
    for (TMailRule* rule : rules) {
        if (rule->builtIn)
            continue;
        rule->RemoveSection();
        rules.Remove(rule);
    }
    // Rows are written in list order and appended after the built-in rules. Three rows write
    // sections 1, 2 and 3 and leave number at 4 for the deletion below.
    int number = 1;
    for (TMailRule* rule : rows) {
        rule->WriteSection(number++);
        rules.AddTail(rule);
    }
    // Sections past a gap are never read; a stale one must not join the list.
    DeleteSection(MailRuleSection(number).CStr());
    // Refreshes the main folder view when one exists.
    if (TFoldersWnd* main = TFoldersWnd::Instance())
        main->RefreshView();
}

void TMailRuleListDialog::FolderDeleted(const TFolder* folder)
{
    // Walks backward, so takeItem does not shift rows still to be visited.
    for (int row = list->count() - 1; row >= 0; --row) {
        TMailRule* rule = RuleAt(row);
        if (!rule->RefersTo(folder))
            continue;
        delete list->takeItem(row);
        // A rule made with New is also freed from newRules; a rule from the set only loses its
        // row.
        std::erase_if(newRules, [rule](const auto& r) { return r.get() == rule; });
    }
    // Updates the buttons and description after rows may have gone.
    SelectionChanged();
}

void TMailRuleListDialog::FolderRenamed(const TFolder&)
{
    // Describe includes folder names, so every row's text is built again.
    for (int row = 0; row < list->count(); ++row)
        list->item(row)->setText(ToQString(RuleAt(row)->Describe()));
    SelectionChanged();
}
