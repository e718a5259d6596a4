#pragma once

#include "ui/widgets/TGrayDialog.h"

#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class TFolder;
class TFolderSet;
class TMailRule;

// The rule editor ("Vormel_MailRule"): the conditions of a rule in the group
// "When", its actions in the group "Then". OK is enabled while at least one
// condition and one action are complete; OK writes the controls into the
// rule (or a new one). Storing the rule is the rule list's business.
class TMailRuleDialog : public TGrayDialog
{
    Q_OBJECT

public:
    // Control ids of the editor.
    enum : int
    {
        InFolderCheck = 1911,
        InFolderList = 1912,
        TypeCheck = 1913,
        TypeBox = 1914,
        FromCheck = 1915,
        FromOperList = 1916,
        FromEdit = 1917,
        ToCheck = 1918,
        ToOperList = 1919,
        ToEdit = 1920,
        SubjectCheck = 1921,
        SubjectOperList = 1922,
        SubjectEdit = 1211,
        AgeCheck = 1924,
        AgeEdit = 1925,
        MoveCheck = 1926,
        MoveList = 1927,
        ViewCheck = 1928,
        NotifyCheck = 1929,
        NotifyEdit = 1930,
        DeleteCheck = 1931,
        CopyCheck = 1932,
        CopyEdit = 1933,
        CopyBrowse = 1934,
        RunCheck = 1935,
        RunEdit = 1936,
        RunBrowse = 1937
    };

    // Edits rule; with no rule, makes a new one on OK. The folders are the
    // mail folders offered for the folder condition and the move.
    TMailRuleDialog(QWidget* parent, TMailRule* rule, const TFolderSet& folders);
    ~TMailRuleDialog() override;

    // The rule edited, the new rule after OK, or null for a new rule cancelled.
    TMailRule* Rule() const { return rule; }
    // Hands the new rule made on OK over to the caller.
    std::unique_ptr<TMailRule> TakeNewRule();

    void Command(int id) override;
    // Enables OK exactly when a condition and an action are complete.
    void UpdateOkButton();

protected:
    const THelpTable& HelpTable() const override;

private:
    void CreateNumberField();
    void FillLists();
    void FillTypeBox();
    void ShowRule();
    void ConnectEvents();
    // A text edited checks its box when it has more than blanks.
    void CheckByText(int checkId, const QString& text);
    bool HasCompleteCondition() const;
    bool HasCompleteAction() const;
    void StoreRule();
    void ChooseFile();
    void ChooseProgram();

    QCheckBox* Check(int id) const;
    QComboBox* Combo(int id) const;
    QLineEdit* Edit(int id) const;
    // The folder a folder list has selected; null without a selection.
    TFolder* SelectedFolder(int listId) const;
    void SelectFolder(int listId, const TFolder* folder);

    TMailRule* rule;
    std::unique_ptr<TMailRule> newRule;
    const TFolderSet& folders;
    std::vector<TFolder*> folderRows; // the rows of both folder lists, in order
};
