#pragma once

#include "core/strings/String.h"
#include "mime/message/TMessageBase.h"
#include "search/TSearchedMessage.h"
#include "ui/widgets/TGrayDialog.h"

#include <memory>
#include <string>
#include <thread>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;
class TFolder;
class TFolderListBox;
class TFolderSet;
class TFoldersWnd;
class TListMsg;
class TMailRuleSet;
class TMessageSearch;

// "Find Messages": looks for a text in the chosen fields of the messages of
// the current folder, all mail folders, all newsgroups or everything. The
// search reads the files on threads of its own while its rows arrive in the
// result list; the list's rows open the viewer, and delete, move and mark
// read the messages themselves, each carried to its folder's files at once.
// Modeless and resizable; at most one exists.
class TFindMessagesDlg : public TGrayDialog
{
    Q_OBJECT

public:
    // Control ids.
    enum : int
    {
        FindText = 2001,
        SenderCheck = 2002,
        RecipientsCheck = 2003,
        SubjectCheck = 2004,
        TextCheck = 2005,
        ScopeList = 2006,
        FindButton = 2007,
        StopButton = 2008,
        ResultList = 2009,
        ViewButton = 2010,
        MoveButton = 2011,
        DeleteButton = 2012,
        MarkReadButton = 2013,
        StatusText = 2014
    };
    // The scope list's rows.
    enum Scope : int
    {
        CurrentFolderScope,
        MailScope,
        NewsScope,
        EverythingScope
    };
    // The result list's columns.
    enum Column : int
    {
        FolderColumn,
        DateColumn,
        SenderColumn,
        SubjectColumn
    };

    // Shows the window over the main window's folders, bringing the one that
    // is open already to the front.
    static TFindMessagesDlg* Open(TFoldersWnd& owner, TFolderSet& folders, TMailRuleSet& rules,
                                  const TFolderListBox& folderList);
    // The window while it is open; null otherwise.
    static TFindMessagesDlg* Current();

    TFindMessagesDlg(TFoldersWnd& owner, TFolderSet& folders, TMailRuleSet& rules,
                     const TFolderListBox& folderList);
    ~TFindMessagesDlg() override;

    void Command(int id) override;
    // Stops the search first.
    void done(int result) override;

    bool IsSearching() const { return worker.joinable() && !finished; }
    QTreeWidget& Results() const { return *results; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    const THelpTable& HelpTable() const override;

private:
    // A found message: where it was listed and how to find it again once
    // its folder has been listed anew.
    struct TFound
    {
        TFolder* folder;
        std::string path;
        TMessageBase::Position start;
        String messageId;
    };

    void StartSearch();
    void StopSearch();
    // Adds the row of a match of the run that found it, unless a newer run
    // started: the row of the folder's listing, or where the message stored
    // at the range is listed now.
    void AddResult(unsigned run, unsigned folder, unsigned row, const TStoredRange& range);
    void ShowProgress(unsigned run, size_t done);
    void SearchEnded(unsigned run);
    void ShowStatus();
    // The fields the check boxes give.
    unsigned CheckedFields() const;
    // The last searches, newest first, from and to the settings.
    void LoadHistory();
    void RememberSearch(const QString& text);
    void EnableButtons();
    // The summary of a found row in its folder's present listing, the folder
    // listed first when it is not; null when the message is gone.
    TListMsg* Resolve(TFound& found);
    TFound* FoundAt(QTreeWidgetItem* item);
    // The folder is still one of the set (it may have been deleted).
    bool InFolderSet(const TFolder* folder) const;
    // Carries a change to the row's folder's files and shows it in the main window.
    void Commit(TFolder* folder);
    void ViewSelected();
    void DeleteSelected();
    void MoveSelected();
    void MarkSelectedRead();
    void FillRow(QTreeWidgetItem& item, TFolder& folder, TListMsg& summary);

    TFoldersWnd& owner;
    TFolderSet& folders;
    TMailRuleSet& rules;
    const TFolderListBox& folderList;
    QTreeWidget* results;

    // The running search: its folders, their rows when it started, and the
    // listing each row belongs to.
    std::unique_ptr<TMessageSearch> search;
    std::vector<TFolder*> searchFolders;
    std::vector<std::vector<TListMsg*>> searchRows;
    std::vector<unsigned> searchListings;
    std::thread worker;
    unsigned run = 0;
    bool finished = true;
    size_t searched = 0;
    std::vector<TFound> found; // a row's data is its index here
};
