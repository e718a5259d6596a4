#pragma once

#include "core/strings/String.h"
#include "rules/TMailRuleSet.h"
#include "store/folders/TFolderSet.h"
#include "ui/widgets/TGrayDialog.h"

#include <QPoint>
#include <QString>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QTimer;
class TDragBar;
class TFolder;
class TFolderListBox;
class TListMsg;
class TMsgListBox;
class TOwnerDrawButton;
class TRFC822Msg;

// The main window's client ("Vormel_Main"): the folder list, the message
// list, the toolbar, the status text and the slogan. It owns the mail folder
// set and the rule set for the whole run, routes every command with its
// enabling rule, checks for new mail every 15 seconds and commits a folder
// when the user leaves it. Exactly one exists; other windows reach it through
// Instance() and the entry points below.
class TFoldersWnd : public TGrayDialog
{
    Q_OBJECT

public:
    // Control ids of the client.
    static constexpr int FolderListId = 1010;
    static constexpr int MessageListId = 1011;
    static constexpr int StatusTextId = 1014;
    static constexpr int SloganTextId = 1015;
    static constexpr int ToolbarHeight = 32;
    static constexpr int NewMailTimerMs = 15000;

    explicit TFoldersWnd(QWidget* parent);
    ~TFoldersWnd() override;

    static TFoldersWnd* Instance();

    // Lays the window out, builds the folders and lists the first one, and
    // starts the new-mail timer.
    void SetupWindow();

    // Entry points of other windows.
    void RefreshView();
    void RefreshFolder(TFolder* folder);
    // Repaints both lists and the status after a listed message changed elsewhere.
    void RepaintLists();
    void RefreshDrafts();
    void RecheckInBox();
    bool ShowNewsgroup(const SubString& name);
    bool IsViewRaw() const { return viewRaw; }
    // For the viewer's commands: the row of a listed message, or -1.
    int RowOf(const TRFC822Msg* message) const;
    // Selects the message's row and runs the command on it; false when the
    // message is not listed.
    bool CommandOn(const TRFC822Msg* message, int id);
    // Views the listed message step rows after (or, negative, before) the
    // given one; false when there is no such row.
    bool ViewNeighbour(const TRFC822Msg* message, int step);
    void ShowHelpContext(uint32_t context) { ShowHelp(context); }
    void SetComposeOpen(bool open);
    bool ComposeOpen() const { return composeOpen; }

    void Command(int id) override;
    // The enabling rule of a command (Undo: its title decides).
    bool IsCommandEnabled(int id) const;
    // The Undo item's text for the selected message, with its key.
    String UndoTitle() const;
    // Applies the enabling rules, the Undo title and the View raw check to menu items.
    void EnableCommands(const QList<QAction*>& actions) const;
    // The idle pass: the first raises the viewers rules opened; every one
    // updates the menu bar's items.
    void IdleAction();

    // Enables Reply and Forward on the toolbar.
    void UpdateButtons();
    void UpdateStatus();
    void ShowSlogan();
    // The timer's new-mail check.
    void CheckNewMail();
    // A rule's notification, shown once the window is free for it.
    void QueueNotification(const SubString& text);
    // The notifications waiting to be shown.
    const std::vector<String>& PendingNotifications() const { return notifications; }

    // Marks a listed message read and repaints what shows it (the caller
    // updates the status once it is done); row is its row when the caller
    // knows it, else -1.
    void MarkRowRead(TListMsg& summary, int row = -1);
    // A message drag is at this screen position: highlight and cursor.
    void DragFeedback(QPoint global);
    // The message drag ended at this screen position.
    void Drop(QPoint global);
    // The message drag was given up: highlight and cursor go.
    void EndDragFeedback();
    // The cursor the drag shows now: CursorId::Drop or NoDrop, 0 without a drag.
    int DragCursor() const { return dragCursor; }
    TFolder* DropTarget() const { return dropTarget; }
    void ShowContextMenu(int menu, int index, QPoint global);
    // Leaving the window: the listed folder commits.
    void CloseRequest();

    TFolderListBox& FolderList() const { return *folderList; }
    TMsgListBox& MessageList() const { return *messageList; }
    TFolder* CurrentFolder() const { return currentFolder; }
    TFolderSet& Folders() { return folderSet; }
    QLabel& StatusText() const { return *statusText; }
    QLabel& SloganText() const { return *sloganText; }
    TOwnerDrawButton& SendButton() const { return *sendButton; }
    TOwnerDrawButton& ReplyButton() const { return *replyButton; }
    TOwnerDrawButton& ForwardButton() const { return *forwardButton; }
    TDragBar& Splitter() const { return *splitter; }

    // The frame sizes itself to the client as it is.
    QSize sizeHint() const override { return size(); }

    void EvDrawItem(TOwnerDrawControl& control, TItemPainter& painter, const TItemDrawState& state,
                    int index) override;

protected:
    const THelpTable& HelpTable() const override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateControls();
    void CreateAccelerators();
    void CheckFoldersDirectory();
    void LayOutToolbar();
    void BuildFolderSet();
    void FillFolderList();
    void ListSelectedFolder();
    void NotifyNewMail();
    // New messages of the in-box, for the title.
    unsigned NewMailCount();
    // The rules' action pass over the new mail of the mailbox, wherever the
    // listing rules put it, so that a message moved away is also announced.
    void RunArrivalRules();
    void ShowNotifications();
    void SplitterMoved();
    void FitStatus();
    void FitSlogan();
    void StoreSize() const;
    // The size of a start with no stored size, on the screen the window is on.
    QSize FirstStartSize() const;

    TListMsg* SelectedSummary() const;
    TRFC822Msg* SelectedMessage() const;
    bool IsOwnMessage(const TRFC822Msg& message) const;
    bool CanReplyOrForward() const;
    bool CanFollowUp() const;
    bool CanDeleteMessage() const;
    bool CanCancelArticle() const;

    void OpenToSend();
    void SaveMessage();
    void ViewMessage();
    void FollowUp();
    void DeleteMessage();
    void MoveMessage(TFolder* target);
    void UndoMessage();
    void AddFolder();
    void RenameFolder();
    void DeleteFolder();
    // The question before a deletion: with the number of messages the folder
    // holds when it holds any.
    String DeleteFolderQuestion(const TFolder& folder) const;
    void CancelArticle();
    void FlipViewRaw();
    void Exit();
    void AfterStatusChange(TListMsg& summary);

    TFolderSet folderSet;
    TMailRuleSet rules;
    TFolderListBox* folderList = nullptr;
    TMsgListBox* messageList = nullptr;
    TOwnerDrawButton* sendButton = nullptr;
    TOwnerDrawButton* forwardButton = nullptr;
    TOwnerDrawButton* replyButton = nullptr;
    QLabel* statusText = nullptr;
    QString statusFull;
    QString sloganFull;
    QLabel* sloganText = nullptr;
    TDragBar* splitter = nullptr;
    QTimer* newMailTimer = nullptr;
    QTimer* notificationTimer = nullptr;
    std::vector<String> notifications;
    bool firstIdle = true;
    bool composeOpen = false;
    bool newsAvailable = false;
    bool viewRaw = false;
    bool setUp = false;
    TFolder* currentFolder = nullptr;
    TFolder* dropTarget = nullptr;
    int dragCursor = 0;
    unsigned newInInBox = 0; // the last count of the in-box's new messages
    QSize templateSize;
};
