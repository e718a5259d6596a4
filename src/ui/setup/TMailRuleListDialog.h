#pragma once

#include "rules/TMailRuleSetWatcher.h"
#include "ui/widgets/TGrayDialog.h"

#include <memory>
#include <vector>

class TExtListBox;
class TFolder;
class TFolderSet;
class TMailRule;
class TMailRuleSet;

// The rule list ("Vormel_MailRuleList"): every stored rule as its sentence,
// with New, Edit and Delete. Rules edited change at once; rules added or
// deleted count only with OK, which stores the whole list as sections 1, 2,
// ... and lists the current folder again. Modeless and resizable; at most
// one exists.
class TMailRuleListDialog : public TGrayDialog, public TMailRuleSetWatcher
{
    Q_OBJECT

public:
    // Control ids of the list.
    enum : int
    {
        RuleList = 1960,
        DescriptionField = 1961,
        NewButton = 1962,
        EditButton = 1963,
        DeleteButton = 1964
    };
    static constexpr int MinWidth = 620;
    static constexpr int MinHeight = 200;

    // Shows the dialog over the rules and the mail folders, bringing the one
    // that is open already to the front.
    static TMailRuleListDialog* Open(QWidget* owner, TMailRuleSet& rules,
                                     const TFolderSet& folders);
    // The dialog while it is open; null otherwise.
    static TMailRuleListDialog* Current();

    TMailRuleListDialog(QWidget* parent, TMailRuleSet& rules, const TFolderSet& folders);
    ~TMailRuleListDialog() override;

    void Command(int id) override;
    void done(int result) override;

    void FolderDeleted(const TFolder* folder) override;
    void FolderRenamed(const TFolder& folder) override;

    TExtListBox& List() const { return *list; }
    bool IsModified() const { return modified; }

private:
    void AddRow(TMailRule* rule);
    TMailRule* RuleAt(int row) const;
    void SelectionChanged();
    void EditRule(TMailRule* rule);
    void DeleteRow();
    // Stores the rows as the rule set, numbered without gaps.
    void StoreRules();
    // The rows' texts again, after a rename changed their folders' names.
    void DescribeAgain();

    TMailRuleSet& rules;
    const TFolderSet& folders;
    TExtListBox* list = nullptr;
    bool modified = false;
    // Rules made with New: not in the set until OK.
    std::vector<std::unique_ptr<TMailRule>> newRules;
};
