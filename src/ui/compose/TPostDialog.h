#pragma once

#include "ui/compose/TOutDialog.h"

#include <vector>

class TFolder;
class TNewsOutMsg;

// The Post window ("Vormel_PostMessage"): an article with its newsgroups
// (those that allow posting), keywords and expiry date. A follow-up lists
// only the article's own newsgroups, all of them chosen for good, and its
// subject field edits the Summary.
class TPostDialog : public TOutDialog
{
    Q_OBJECT

public:
    // folders: the folder list, whose newsgroups the window offers.
    TPostDialog(QWidget* parent, std::unique_ptr<TNewsOutMsg> article,
                const std::vector<TFolder*>& folders);

    void SetupWindow() override;
    bool CanSend() override;
    bool CanHold() override;
    void TransferToMessage() override;
    // An empty Expires field, or one ParseUserDate reads; when it reads
    // nothing the field takes the keyboard focus.
    bool ExpiresValid();

    TExtListBox& NewsgroupList() const { return *newsgroupList; }
    QLineEdit& KeywordsField() const { return *keywordsField; }
    QLineEdit& ExpiresField() const { return *expiresField; }

protected:
    const THelpTable& HelpTable() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    QString FieldsState() const override;

private:
    TNewsOutMsg& Article() const;
    bool IsFollowUp() const;
    void ListNewsgroups();
    void SelectionChanged();

    std::vector<TFolder*> newsgroups; // row data: the index here
    TExtListBox* newsgroupList;
    QLineEdit* keywordsField;
    QLineEdit* expiresField;
};
