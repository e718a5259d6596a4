/*
 * Runs the main window's client area: the toolbar buttons, the slogan and status labels, the
 * folder list, the message list and the bar between them, all placed from a dialog template and
 * then rearranged by SetupWindow. Selecting a folder calls ListSelectedFolder, which lists the
 * folder through the folder set, sorts and filters its summaries into the message list, and runs
 * the mail rules on them. Every message command then works on the selected summary and on
 * currentFolder. Menu items, shortcuts, context menus, toolbar clicks and drops all funnel into
 * Command, and IsCommandEnabled decides what is enabled, refreshed whenever the event loop goes
 * idle. SetupWindow must run after construction, because the idle updates and size storing stay
 * off until it sets setUp.
 */
#include "ui/main/TFoldersWnd.h"

#include "core/diagnostics/MessageBoxes.h"
#include "core/diagnostics/PendingError.h"
#include "core/drawing/TItemPainter.h"
#include "core/prompter/TWaitCursor.h"
#include "core/texts/Language.h"
#include "mime/message/TRFC822Msg.h"
#include "news/spool/TNewsFolderSet.h"
#include "news/spool/TNewsgroupFolders.h"
#include "platform/files/FileSystem.h"
#include "rules/TRuleActionObserver.h"
#include "store/folders/StatusChanges.h"
#include "store/folders/TDrafts.h"
#include "store/folders/TInBox.h"
#include "store/folders/TUserFolder.h"
#include "store/summaries/Summaries.h"
#include "store/summaries/SummaryOrder.h"
#include "ui/application/Resources.h"
#include "ui/compose/ComposeWindows.h"
#include "ui/dialogs/SmallDialogs.h"
#include "ui/main/ArticleQueries.h"
#include "ui/main/FirstStartSize.h"
#include "ui/main/MainCommands.h"
#include "ui/main/MainMenus.h"
#include "ui/main/NewMailNotice.h"
#include "ui/main/TDragBar.h"
#include "ui/main/TFolderListBox.h"
#include "ui/main/TMsgListBox.h"
#include "ui/search/TFindMessagesDlg.h"
#include "ui/setup/SetupDialogs.h"
#include "ui/setup/TMailRuleListDialog.h"
#include "ui/viewer/MessageViewer.h"
#include "ui/widgets/ControlId.h"
#include "ui/widgets/FileQuestion.h"
#include "ui/widgets/QtText.h"
#include "ui/widgets/TOwnerDrawButton.h"
#include "uupc/config/UupcConfiguration.h"
#include "uupc/settings/Settings.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <chrono>
#include <cmath>
#include <cstdlib>

namespace {

// The single live main window, returned by Instance. The constructor sets it, and only the window
// it names clears it.
TFoldersWnd* instance = nullptr;

// Repaints what shows a message the rules' action pass viewed or stored:
// both mark it read.
class TActionRepainter : public TRuleActionObserver
{
public:
    explicit TActionRepainter(TFoldersWnd& window) : window(window) {}

    // Each notification text from the rules is queued for later display instead of being shown
    // here, and is reported as taken.
    bool TakesNotification(const SubString& text) override
    {
        window.QueueNotification(text);
        return true;
    }

    // Only View and Copy mark the message read, so other actions leave the rows alone. The folder
    // row is repainted only for incoming mail, whose new-mail mark may have gone.
    void ActionCarriedOut(TListMsg& summary, uint16_t action, const SubString&) override
    {
        if (action != RuleAction::View && action != RuleAction::Copy)
            return;
        window.MessageList().RepaintSummary(&summary);
        const TRFC822Msg* message = summary.DisplayedMessage();
        if (message && message->IsIncoming())
            window.FolderList().RepaintFolder(summary.Folder());
    }

private:
    TFoldersWnd& window;
};

// The template "Vormel_Main", in dialog units.
constexpr int TemplateWidth = 284;
constexpr int TemplateHeight = 132;
constexpr int FolderListWidth = 93;
// Places are given as x, y, width and height in dialog units. SetupWindow later moves the lists
// down under the toolbar and centres the labels in it.
constexpr QRect FolderListPlace(0, 17, FolderListWidth, 115);
constexpr QRect MessageListPlace(96, 17, 188, 115);
constexpr QRect SloganPlace(88, 4, 90, 8);
constexpr QRect StatusPlace(180, 4, 102, 8);

// The size that is never stored.
constexpr int DefaultWidth = 582;
constexpr int DefaultHeight = 313;
// Passed as the default value when the folder list width is written after a drag of the bar.
constexpr int DefaultFolderListWidth = 50;

constexpr int ButtonWidth = 50;
constexpr int SloganCount = 12;
constexpr int SloganGap = 8;
// The slogans are SloganCount consecutive texts starting at this id, and ShowSlogan picks one of
// them.
constexpr int FirstSlogan = 4400;
constexpr int NewMailText = 4012;
constexpr int DeleteOneMessageFolderText = 4862;
constexpr int DeleteFullFolderText = 4863;
constexpr int NotificationText = 4230;
constexpr int NotificationCaption = 4231;
// How often notifications that wait for the window look again.
constexpr int NotificationRetryMs = 500;
constexpr int ProductText = 4001;
constexpr int FatalCaption = 4011;
constexpr int BadSetupText = 4183;
constexpr int OneMessageText = 4544;
constexpr int MessagesText = 4545;
constexpr int NewText = 4546;
constexpr int DeletedText = 4547;
constexpr int SizeText = 4548;
constexpr int UndoMoveText = 4549;
constexpr int UndoDeleteText = 4550;
constexpr int UndoText = 4551;
constexpr int SelectFileText = 4193;
constexpr int SendFilterText = 4194;
constexpr int CancelledText = 4197;
constexpr int DeleteFolderCaption = 4502;
constexpr int DeleteFolderText = 4503;
constexpr int SaveHelp = 180;
constexpr int OpenToSendHelp = 181;
// A resize repaints the toolbar strip from this x to the right edge, which is where the labels are
// refitted.
constexpr int StripRepaintFrom = 150;

// The toolbar bitmap: one row of three 50 x 32 looks per button.
constexpr int NormalTile = 0;
// Column offsets within one button's row of the toolbar bitmap, one offset per button state. Rows
// are 32 pixels apart.
constexpr int PressedTile = 50;
constexpr int DisabledTile = 100;
constexpr int SendRow = 0;
constexpr int ForwardRow = 32;
constexpr int ReplyRow = 64;

// Pairs of control id and help context. HelpTable chains them after the gray dialog's own table.
constexpr THelpEntry MainHelpEntries[] = {
    {1010, 101}, {1011, 102}, {1224, 105}, {1013, 105}, {1012, 105}};

// The accelerators ("Accels").
struct TAccelerator
{
    QKeyCombination key;
    int command;
};
// Each entry becomes a shortcut that calls Command directly, without the menu's enabling. For this
// reason the command handlers recheck their conditions.
const TAccelerator Accelerators[] = {
    {Qt::CTRL | Qt::Key_A, Cm::SaveMessage},
    {Qt::CTRL | Qt::Key_F, Cm::FindMessages},
    {Qt::CTRL | Qt::Key_M, Cm::MoveMessage},
    {Qt::CTRL | Qt::Key_O, Cm::OpenToSend},
    {Qt::CTRL | Qt::Key_P, Cm::PostNew},
    {Qt::CTRL | Qt::Key_Q, Cm::Exit},
    {Qt::CTRL | Qt::Key_R, Cm::Reply},
    {Qt::CTRL | Qt::Key_S, Cm::SendNew},
    {Qt::CTRL | Qt::Key_U, Cm::Update},
    {Qt::CTRL | Qt::Key_V, Cm::View},
    {Qt::CTRL | Qt::Key_W, Cm::FollowUp},
    {Qt::CTRL | Qt::Key_Delete, Cm::DeleteMessage},
    {Qt::ALT | Qt::Key_Backspace, Cm::Undo},
    {QKeyCombination(Qt::Key_F1), Cm::ContextHelp},
    // Ctrl+F finds, as everywhere today; forwarding moved to Ctrl+Shift+F.
    {Qt::CTRL | Qt::SHIFT | Qt::Key_F, Cm::Forward},
};

// A key's name as the keyboard layout gives it, with only its first letter upper-case.
QString KeyName(Qt::Key key)
{
    // The name is lowered first and then only its first character is raised, so the result has the
    // same shape whatever case the native name comes in. An empty name is returned unchanged.
    QString name = QKeySequence(key).toString(QKeySequence::NativeText).toLower();
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    return name;
}

// The size in kB with one decimal, always with a point.
String KilobyteText(int64_t bytes)
{
    // The size is rounded to tenths of a kilobyte before it is split. 1536 bytes give 15 tenths,
    // printed as "1.5". 1000 bytes give 9.77, rounded to 10, printed as "1.0".
    const long long tenths = std::llround(double(bytes) * 10.0 / 1024.0);
    return String::Format("%lld.%lld", tenths / 10, tenths % 10);
}

bool IsOver(const QWidget& widget, QPoint global)
{
    // A hidden widget never counts as being under the pointer, whatever its geometry says.
    return widget.isVisible() && widget.rect().contains(widget.mapFromGlobal(global));
}

void SetWidthKeepingRight(QLabel& label, int width)
{
    // With a right edge of 300 and a width of 120 the label moves to x 181, and 181 + 120 - 1
    // keeps the right edge at 300.
    const int right = label.geometry().right();
    label.setGeometry(right - width + 1, label.y(), width, label.height());
}

} // namespace

// The controls and shortcuts are built first, then the timers, but the new-mail timer only starts
// in SetupWindow. The dispatcher's aboutToBlock signal calls IdleAction each time the event loop
// is about to wait. Last, a missing folders directory ends the program here.
TFoldersWnd::TFoldersWnd(QWidget* parent)
    : TGrayDialog(parent), folderSet(std::make_unique<TNewsgroupFolders>())
{
    setObjectName(QStringLiteral("Vormel_Main"));
    setWindowFlags(Qt::Widget);
    CreateControls();
    CreateAccelerators();
    SetHelpContext(100);
    viewRaw = ReadBool("Settings", "View raw", false);
    newMailTimer = new QTimer(this);
    newMailTimer->setInterval(NewMailTimerMs);
    connect(newMailTimer, &QTimer::timeout, this, &TFoldersWnd::CheckNewMail);
    notificationTimer = new QTimer(this);
    notificationTimer->setSingleShot(true);
    connect(notificationTimer, &QTimer::timeout, this, &TFoldersWnd::ShowNotifications);
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            &TFoldersWnd::IdleAction);
    instance = this;
    CheckFoldersDirectory();
}

TFoldersWnd::~TFoldersWnd()
{
    newMailTimer->stop();
    // The lists go before the folders they show; the message list commits.
    delete messageList;
    messageList = nullptr;
    delete folderList;
    folderList = nullptr;
    // currentFolder is cleared because the folder set, a member, is destroyed only after this body
    // has run.
    currentFolder = nullptr;
    if (instance == this)
        instance = nullptr;
}

TFoldersWnd* TFoldersWnd::Instance()
{
    return instance;
}

void TFoldersWnd::CreateControls()
{
    // The template's size in pixels. It is both the initial size before any stored size applies
    // and the base for FirstStartSize.
    templateSize = MapDialogRect(0, 0, TemplateWidth, TemplateHeight).size();
    resize(templateSize);
    folderList = new TFolderListBox(*this, this);
    PlaceControl(folderList, FolderListId, FolderListPlace.x(), FolderListPlace.y(),
                 FolderListPlace.width(), FolderListPlace.height());
    messageList = new TMsgListBox(*this, this);
    PlaceControl(messageList, MessageListId, MessageListPlace.x(), MessageListPlace.y(),
                 MessageListPlace.width(), MessageListPlace.height());
    sendButton = new TOwnerDrawButton(this);
    forwardButton = new TOwnerDrawButton(this);
    replyButton = new TOwnerDrawButton(this);
    SetControlId(sendButton, Cm::SendButton);
    SetControlId(forwardButton, Cm::ForwardButton);
    SetControlId(replyButton, Cm::ReplyButton);
    // The buttons take no focus, so clicking one leaves keyboard focus in the list being worked
    // in.
    for (TOwnerDrawButton* button : {sendButton, forwardButton, replyButton}) {
        button->setFocusPolicy(Qt::NoFocus);
        RouteClicks(button);
    }
    sloganText = new QLabel(this);
    PlaceControl(sloganText, SloganTextId, SloganPlace.x(), SloganPlace.y(), SloganPlace.width(),
                 SloganPlace.height());
    statusText = new QLabel(this);
    statusText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    PlaceControl(statusText, StatusTextId, StatusPlace.x(), StatusPlace.y(), StatusPlace.width(),
                 StatusPlace.height());
    // The bar sits between the two lists, and the end of a drag goes to SplitterMoved. A new
    // folder selection relists the folder, while a new message selection only updates the buttons.
    splitter = new TDragBar(this, folderList, messageList, TDragBar::Vertical);
    connect(splitter, &TDragBar::SplitterMoved, this, &TFoldersWnd::SplitterMoved);
    connect(folderList, &TOwnerDrawListBox::SelChange, this, &TFoldersWnd::ListSelectedFolder);
    connect(messageList, &TOwnerDrawListBox::SelChange, this, &TFoldersWnd::UpdateButtons);
    setTabOrder(folderList, messageList);
}

void TFoldersWnd::CreateAccelerators()
{
    for (const TAccelerator& accelerator : Accelerators) {
        auto* shortcut = new QShortcut(QKeySequence(accelerator.key), this);
        // Each key works wherever the focus is inside this window, including in either list.
        shortcut->setContext(Qt::WindowShortcut);
        const int command = accelerator.command;
        connect(shortcut, &QShortcut::activated, this, [this, command] { Command(command); });
    }
}

void TFoldersWnd::CheckFoldersDirectory()
{
    // When the configured folders directory is missing, an error naming the path is shown and the
    // program ends with exit code 0, before any folder is read.
    const String path = TheUupcConfiguration().Folders() + "/";
    if (IsDirectory(path.CStr()))
        return;
    ErrorBox(BadSetupText, FatalCaption, {path});
    std::exit(0);
}

const THelpTable& TFoldersWnd::HelpTable() const
{
    // Built once, on first use, and chained to the gray dialog's table.
    static const THelpTable table{&grayDialogHelpTable, MainHelpEntries};
    return table;
}

void TFoldersWnd::SetupWindow()
{
    {
        // The layout work in this block runs under the wait cursor. Reading and listing the
        // folders afterwards takes its own.
        const TWaitCursor wait;
        LayOutToolbar();
        const int templateWidth = folderList->width();
        // The stored width defaults to the template's. Example: a template width of 140 and a
        // stored width of 200 give a shift of 60, so the message list moves right by 60 and loses
        // 60 in width, and its right edge stays put.
        const int listWidth = ReadInt("Window", "Folder list width", templateWidth);
        const int oldRight = folderList->geometry().right();
        folderList->resize(listWidth, folderList->height());
        const int shift = folderList->geometry().right() - oldRight;
        messageList->setGeometry(messageList->x() + shift, messageList->y(),
                                 messageList->width() - shift, messageList->height());

        // Centres the status label within the toolbar's height. The slogan moves by the same
        // amount, so both stay on one line.
        const int statusTop = (ToolbarHeight - statusText->height()) / 2;
        const int lift = statusTop - statusText->y();
        statusText->move(statusText->x(), statusTop);
        sloganText->move(sloganText->x(), sloganText->y() + lift);

        // Both lists now start just below the toolbar. Their heights shrink by the same drop, so
        // their bottoms stay where the template put them.
        const int drop = ToolbarHeight - folderList->y();
        for (QWidget* list :
             {static_cast<QWidget*>(folderList), static_cast<QWidget*>(messageList)})
            list->setGeometry(list->x(), list->y() + drop, list->width(), list->height() - drop);
        // The bar fills exactly the gap between the two lists, from the toolbar down to the
        // message list's bottom.
        splitter->setGeometry(folderList->geometry().right() + 1, ToolbarHeight,
                              messageList->x() - folderList->geometry().right() - 1,
                              messageList->geometry().bottom() + 1 - ToolbarHeight);

        // The anchors are set before the stored size is applied, so the resize below goes through
        // them.
        Scaling().Anchor(statusText, 0, 0, 1000, 0);
        Scaling().Anchor(folderList, 0, 0, 0, 1000);
        Scaling().Anchor(splitter, 0, 0, 0, 1000);
        Scaling().Anchor(messageList, 0, 0, 1000, 1000);

        // Without stored values the window takes the first-start size, worked out from the
        // template and the screen.
        const QSize firstSize = FirstStartSize();
        resize(ReadInt("Window", "Width", firstSize.width()),
               ReadInt("Window", "Height", firstSize.height()));
    }
    BuildFolderSet();
    FillFolderList();
    // Polling for new mail starts only once the folders have been read and listed.
    newMailTimer->start();
    // Set last on purpose. Until now resizeEvent stores no size and IdleAction does nothing, so
    // the sizes set during setup are not written back.
    setUp = true;
}

void TFoldersWnd::LayOutToolbar()
{
    sendButton->setGeometry(0, 0, ButtonWidth, ToolbarHeight);
    replyButton->setGeometry(ButtonWidth, 0, ButtonWidth, ToolbarHeight);
    forwardButton->setGeometry(2 * ButtonWidth, 0, ButtonWidth, ToolbarHeight);
}

void TFoldersWnd::BuildFolderSet()
{
    bool newMail = false;
    {
        const TWaitCursor wait;
        // Reports whether new mail turned up while the set was read. The rules are loaded before
        // the arrival rules run on the in-box.
        newMail = folderSet.BuildFolderSet();
        newsAvailable = NewsOf(folderSet).IsEnabled();
        rules.LoadAllRules(folderSet);
        RunArrivalRules();
    }
    // Announced once the window shows, not over an empty screen.
    if (newMail)
        QTimer::singleShot(0, this, &TFoldersWnd::NotifyNewMail);
}

void TFoldersWnd::FillFolderList()
{
    // The message list is emptied and currentFolder cleared before the folder rows go, so nothing
    // keeps pointing at a removed row's folder.
    messageList->EmptyList();
    currentFolder = nullptr;
    folderList->ClearList();
    for (TFolder* folder : folderSet.Folders())
        folderList->AddFolder(folder);
    // The first row is selected and then listed.
    folderList->SetSelectedIndex(0);
    ListSelectedFolder();
}

void TFoldersWnd::ListSelectedFolder()
{
    const TWaitCursor wait;
    // Painting is held off while the message list is rebuilt, and turned back on before the status
    // and buttons are updated.
    setUpdatesEnabled(false);
    ReloadIfChanged();
    TFolder* folder = folderList->SelectedFolder();
    messageList->EmptyList();
    // currentFolder follows the selection even when the selection is null, and then message
    // commands find no folder.
    currentFolder = folder;
    if (folder) {
        folderSet.ListFolder(*folder, rules);
        SortSummaries(folder->Summaries());
        std::vector<TListMsg*> rows;
        // A summary becomes a row only when its displayed message exists and is neither discarded,
        // a cancel control, nor expired. The others stay in the folder's summaries.
        for (TListMsg* summary : folder->Summaries()) {
            TRFC822Msg* message = summary->DisplayedMessage();
            if (message && !message->IsDiscarded() && !message->IsCancelControl() &&
                !message->IsExpired())
                rows.push_back(summary);
        }
        messageList->SetRows(folder, rows);
        // The rules run after the rows are set, so the repainter can redraw the rows, and the
        // folder row, that their View or Copy actions marked read.
        TActionRepainter repainter(*this);
        for (TListMsg* summary : rows)
            rules.RunActions(*summary, &repainter);
        folderList->RepaintFolder(folder);
    }
    setUpdatesEnabled(true);
    UpdateStatus();
    ShowSlogan();
    UpdateButtons();
}

void TFoldersWnd::RefreshView()
{
    ListSelectedFolder();
    folderList->viewport()->update();
}

void TFoldersWnd::RefreshFolder(TFolder* folder)
{
    // A null folder never counts as the listed one, even when currentFolder is null too.
    if (folder && folder == currentFolder)
        ListSelectedFolder();
    else
        folderList->RepaintFolder(folder);
}

void TFoldersWnd::RepaintLists()
{
    folderList->viewport()->update();
    messageList->viewport()->update();
    UpdateStatus();
    UpdateButtons();
}

void TFoldersWnd::RefreshDrafts()
{
    RefreshFolder(folderSet.Drafts());
}

void TFoldersWnd::RecheckInBox()
{
    folderSet.CheckNewMail();
    TInBox* inBox = folderSet.InBox();
    // The in-box is listed here only when it is not the current folder, since ListSelectedFolder
    // lists the current one.
    if (inBox && inBox != currentFolder)
        folderSet.ListFolder(*inBox, rules);
    RunArrivalRules();
}

void TFoldersWnd::RunArrivalRules()
{
    TInBox* inBox = folderSet.InBox();
    if (!inBox)
        return;
    inBox->AnnounceOnExit();
    // AddSummaries fills arrived from the in-box mailbox's messages, and only those are looked at
    // below.
    TListMsgList arrived;
    AddSummaries(inBox, inBox->Mailbox().Messages(), arrived);
    TActionRepainter repainter(*this);
    for (TListMsg* summary : arrived) {
        // A message joined from parts lives only as long as this summary:
        // its rules run when its folder is listed.
        const TRFC822Msg* message = summary->DisplayedMessage();
        // Rules run only on new messages that were not joined from parts.
        if (message && summary->Parts().Count() == 0 && IsNewMessage(*message))
            rules.RunActions(*summary, &repainter);
    }
}

void TFoldersWnd::QueueNotification(const SubString& text)
{
    notifications.push_back(text);
    // A zero interval puts the display off to the next turn of the event loop. Restarting an
    // active timer only reschedules it.
    notificationTimer->start(0);
}

// Each waits until the main window is on the screen and no Send, Post or
// other modal window is in the middle of its work.
void TFoldersWnd::ShowNotifications()
{
    // The window counts as busy when the frame is hidden or minimized, a compose window is open,
    // or a modal window or popup is active.
    const bool busy = !window()->isVisible() || window()->isMinimized() || composeOpen ||
                      QApplication::activeModalWidget() || QApplication::activePopupWidget();
    if (busy) {
        // Retries continue every NotificationRetryMs only while texts are waiting, so an empty
        // queue stops them.
        if (!notifications.empty())
            notificationTimer->start(NotificationRetryMs);
        return;
    }
    std::vector<String> shown;
    // The queue is taken out first, so a text queued while a box is showing goes into the emptied
    // member for a later pass rather than into the vector being walked.
    shown.swap(notifications);
    for (const String& text : shown)
        InfoBox(NotificationText, NotificationCaption, {text});
}

bool TFoldersWnd::ShowNewsgroup(const SubString& name)
{
    // The first news folder whose name matches is selected and listed, and the keyboard goes to
    // its messages. The method returns false when no folder matches.
    for (int index = 0; index < folderList->Count(); ++index) {
        const TFolder* folder = folderList->FolderAt(index);
        if (folder->IsNewsFolder() && folder->Name() == name) {
            folderList->SetSelectedIndex(index);
            ListSelectedFolder();
            messageList->setFocus();
            return true;
        }
    }
    return false;
}

void TFoldersWnd::SetComposeOpen(bool open)
{
    // This flag gates the compose commands and the reply and forward buttons, and it holds back
    // notifications.
    composeOpen = open;
    UpdateButtons();
}

void TFoldersWnd::UpdateStatus()
{
    const int rows = messageList->Count();
    // Example: one row uses the single-message text, and five rows fill the plural text with "5".
    // The new and deleted counts are added only when they are nonzero.
    String text = rows == 1 ? LoadText(OneMessageText)
                            : FormatText(MessagesText, {String::Format("%d", rows)});
    if (currentFolder) {
        if (const unsigned fresh = TFolderSet::CountNew(*currentFolder))
            text += FormatText(NewText, {String::Format("%u", fresh)});
        if (const unsigned deleted = TFolderSet::CountDeleted(*currentFolder))
            text += FormatText(DeletedText, {String::Format("%u", deleted)});
    }
    String size = LoadText(SizeText);
    // The size text holds a "%.1f" placeholder, which is replaced by hand with KilobyteText's
    // result; 4 is the placeholder's length. Without the placeholder the size text is added
    // unchanged.
    const int conversion = size.Find("%.1f");
    const String kilobytes = KilobyteText(currentFolder ? currentFolder->GetSize() : 0);
    if (conversion >= 0)
        size = size.Left(unsigned(conversion)) + kilobytes + size.Mid(unsigned(conversion) + 4);
    text += size;
    statusFull = ToQString(text);
    statusText->setText(statusFull);
    // The label first takes the full text's width at its current right edge and is anchored again.
    // Then FitStatus and FitSlogan trim both labels to the space left.
    SetWidthKeepingRight(*statusText, statusText->fontMetrics().horizontalAdvance(statusFull));
    Scaling().Anchor(statusText, 1000, 0, 1000, 0);
    FitStatus();
    FitSlogan();
    // The in-box's new-mail count is shown on the frame and refreshed with every status update.
    ShowNewMailCount(*window(), NewMailCount());
}

void TFoldersWnd::ShowSlogan()
{
    // The monotonic clock counts from the system's start.
    const auto uptime = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now().time_since_epoch())
                            .count();
    // The uptime in milliseconds modulo SloganCount picks the slogan. For example, 1000003 ms
    // gives 1000003 % 12 = 7, the eighth text.
    sloganFull = ToQString(LoadText(FirstSlogan + int(uptime % SloganCount)));
    sloganText->setText(sloganFull);
    FitSlogan();
}

// The status text keeps clear of the toolbar buttons: in a narrow window it
// moves towards the right edge and, when it still does not fit, is cut short
// with "…" (the whole text is its tip).
void TFoldersWnd::FitStatus()
{
    if (!statusText || !forwardButton)
        return;
    // Example: a forward button whose right edge is at 149 gives leftmost 158. With wanted 200, a
    // window width of 300 and an anchored right edge of 280, right is max(280, min(358, 292) - 1)
    // = 291. That makes shown 134, so the text is cut to 134 pixels starting at x 158.
    const int leftmost = forwardButton->geometry().right() + 1 + SloganGap;
    const QFontMetrics metrics = statusText->fontMetrics();
    const int wanted = metrics.horizontalAdvance(statusFull);
    const int anchored = statusText->geometry().right();
    // The label never ends left of where its anchor put it, and it grows right only up to
    // SloganGap before the window's edge.
    const int right = std::max(anchored, std::min(leftmost + wanted, width() - SloganGap) - 1);
    const int shown = std::clamp(right + 1 - leftmost, 0, wanted);
    statusText->setText(shown < wanted ? metrics.elidedText(statusFull, Qt::ElideRight, shown)
                                       : statusFull);
    statusText->setToolTip(shown < wanted ? statusFull : QString());
    statusText->setGeometry(right + 1 - shown, statusText->y(), shown, statusText->height());
}

// The slogan is as wide as its text, but never runs into the status text.
void TFoldersWnd::FitSlogan()
{
    if (!sloganText || !statusText)
        return;
    const QFontMetrics metrics = sloganText->fontMetrics();
    const int textWidth = metrics.horizontalAdvance(sloganFull);
    // Example: with the status at x 300 and the slogan at x 100, the slogan may be up to 192
    // pixels wide. A 250-pixel text is cut to 192, and a 150-pixel one keeps its width. A negative
    // space gives width 0.
    const int width = std::clamp(statusText->x() - SloganGap - sloganText->x(), 0, textWidth);
    sloganText->setText(width < textWidth ? metrics.elidedText(sloganFull, Qt::ElideRight, width)
                                          : sloganFull);
    sloganText->resize(width, sloganText->height());
}

void TFoldersWnd::CheckNewMail()
{
    // Nothing happens unless the folder set found new mail. When it did, the rules run before
    // relisting, so their effects show in the list.
    if (!folderSet.CheckNewMail())
        return;
    RunArrivalRules();
    ListSelectedFolder();
    folderList->viewport()->update();
    NotifyNewMail();
}

// No box: one would take the keyboard from the message or the list being
// typed into. The beep, the status strip, the title and the desktop tell.
void TFoldersWnd::NotifyNewMail()
{
    ThePrompter().Beep();
    TInBox* inBox = folderSet.InBox();
    // An in-box that is not the current folder is listed here, so NewMailCount can count from its
    // summaries. The slogan then gives way to the new-mail text.
    if (inBox && inBox != currentFolder)
        folderSet.ListFolder(*inBox, rules);
    const QString text = ToQString(LoadText(NewMailText));
    sloganFull = text;
    FitSlogan();
    UpdateStatus();
    NotifyDesktop(ToQString(LoadText(ProductText)), text);
}

// Counted while the in-box is listed; another folder's listing keeps the
// count until the in-box has no new mail left.
unsigned TFoldersWnd::NewMailCount()
{
    const TInBox* inBox = folderSet.InBox();
    // newInInBox is a cached member. It drops to 0 as soon as the in-box has no new messages.
    // Otherwise it is recounted when the in-box is listed or has summaries, and kept as it was
    // when neither holds.
    if (!inBox || !inBox->HasNewMessages())
        newInInBox = 0;
    else if (inBox == currentFolder || !inBox->Summaries().IsEmpty())
        newInInBox = TFolderSet::CountNew(*inBox);
    return newInInBox;
}

TListMsg* TFoldersWnd::SelectedSummary() const
{
    return messageList->SelectedSummary();
}

TRFC822Msg* TFoldersWnd::SelectedMessage() const
{
    const TListMsg* summary = SelectedSummary();
    // The result is null when no row is selected or the summary has no displayed message.
    return summary ? summary->DisplayedMessage() : nullptr;
}

// The From field names the user's own address in angle brackets.
bool TFoldersWnd::IsOwnMessage(const TRFC822Msg& message) const
{
    const UupcConfiguration& configuration = TheUupcConfiguration();
    // With mailbox m and domain d, the From field must contain "<m@d>". A bare address without the
    // brackets does not match.
    const String address = "<" + configuration.Mailbox() + "@" + configuration.Domain() + ">";
    return message.From().Find(address) >= 0;
}

bool TFoldersWnd::CanReplyOrForward() const
{
    // Reply and Forward work in mail and news folders, whereas UpdateButtons enables the toolbar
    // buttons only in mail folders.
    return !composeOpen && SelectedMessage() && currentFolder &&
           (currentFolder->IsMailFolder() || currentFolder->IsNewsFolder());
}

bool TFoldersWnd::CanFollowUp() const
{
    const TRFC822Msg* message = SelectedMessage();
    if (composeOpen || !message || !currentFolder || !currentFolder->IsNewsFolder())
        return false;
    // Following up is allowed in a news folder that accepts posts. It is also allowed, as a mail
    // reply, for an article whose follow-ups go to the poster, even when posting is not allowed.
    return currentFolder->PostingAllowed() || (IsArticle(*message) && FollowupToPoster(*message));
}

bool TFoldersWnd::CanDeleteMessage() const
{
    TRFC822Msg* message = SelectedMessage();
    return message && !message->IsDeleted() && !message->IsDiscarded() && message->CanDelete();
}

bool TFoldersWnd::CanCancelArticle() const
{
    const TRFC822Msg* message = SelectedMessage();
    return currentFolder && currentFolder->IsNewsFolder() && message && IsArticle(*message) &&
           IsOwnArticle(*message);
}

bool TFoldersWnd::IsCommandEnabled(int id) const
{
    // Folder commands act on the selected folder row, which may differ from currentFolder. Message
    // commands act on the selected summary.
    const TFolder* folder = folderList->SelectedFolder();
    const TRFC822Msg* message = SelectedMessage();
    switch (id) {
    case Cm::OpenToSend:
    case Cm::SendNew:
        return !composeOpen;
    case Cm::SaveMessage:
    case Cm::View:
        return message != nullptr;
    case Cm::RenameFolder:
        return folder && folder->CanRename();
    case Cm::DeleteFolder:
        return folder && folder->CanDelete();
    case Cm::PostNew:
        return newsAvailable && !composeOpen;
    case Cm::Forward:
    case Cm::Reply:
        return CanReplyOrForward();
    case Cm::Resend:
        return !composeOpen && message && IsOwnMessage(*message);
    case Cm::FollowUp:
        return CanFollowUp();
    case Cm::MoveMessage:
        return message && currentFolder && currentFolder->IsMailFolder();
    case Cm::DeleteMessage:
        return CanDeleteMessage();
    case Cm::CancelArticle:
        return CanCancelArticle();
    case Cm::Undo:
        // Undo is enabled only when UndoTitle finds a move or a deletion to take back.
        return UndoTitle() != LoadText(UndoText);
    default:
        return true;
    }
}

String TFoldersWnd::UndoTitle() const
{
    const TRFC822Msg* message = SelectedMessage();
    int title = UndoText;
    // A pending move takes precedence over a deletion when both apply.
    if (message && message->MoveTarget())
        title = UndoMoveText;
    else if (message && (message->IsDeleted() || message->IsDiscarded()))
        title = UndoDeleteText;
    return LoadText(title);
}

void TFoldersWnd::EnableCommands(const QList<QAction*>& actions) const
{
    for (QAction* action : actions) {
        const int id = MainMenus::CommandOf(action);
        // Items whose command is 0 are left alone.
        if (id == 0)
            continue;
        if (id == Cm::Undo) {
            const String title = UndoTitle();
            // The shortcut part follows a tab, and its key names come from the keyboard layout's
            // native text.
            const QString key =
                KeyName(Qt::Key_Alt) + QLatin1Char('+') + KeyName(Qt::Key_Backspace);
            action->setText(ToQString(title) + QLatin1Char('\t') + key);
            action->setEnabled(title != LoadText(UndoText));
        } else if (id == Cm::ViewRaw) {
            action->setChecked(viewRaw);
        } else {
            action->setEnabled(IsCommandEnabled(id));
        }
    }
}

void TFoldersWnd::IdleAction()
{
    // Until SetupWindow has finished, the lists and folders are not ready for these updates.
    if (!setUp)
        return;
    if (firstIdle) {
        // Once only, after the first listing, each listed summary is passed to RaiseViewerOf.
        firstIdle = false;
        for (int index = 0; index < messageList->Count(); ++index)
            RaiseViewerOf(*messageList->SummaryAt(index));
    }
    // Every menu item's enabled state is refreshed each time the loop goes idle, so the state
    // matches the selection before any menu opens. This only happens when the top-level window is
    // a QMainWindow.
    if (auto* frame = qobject_cast<QMainWindow*>(window())) {
        QList<QAction*> items;
        for (QAction* popup : frame->menuBar()->actions()) {
            if (popup->menu())
                items += popup->menu()->actions();
        }
        EnableCommands(items);
    }
}

void TFoldersWnd::UpdateButtons()
{
    // Guards against being called before CreateControls has made the buttons.
    if (!replyButton)
        return;
    // Unlike the Reply and Forward commands, the buttons stay off in news folders.
    const bool enable =
        !composeOpen && SelectedMessage() && currentFolder && currentFolder->IsMailFolder();
    replyButton->setEnabled(enable);
    forwardButton->setEnabled(enable);
}

void TFoldersWnd::ShowContextMenu(int menu, int index, QPoint global)
{
    QMenu* popup = MainMenus::CreatePopup(menu, index, this);
    if (!popup)
        return;
    EnableCommands(popup->actions());
    // exec blocks until an item is chosen or the menu is dismissed. The popup is deleted before
    // the command runs, and a zero command runs nothing.
    QAction* chosen = popup->exec(global);
    const int command = MainMenus::CommandOf(chosen);
    delete popup;
    if (command)
        Command(command);
}

void TFoldersWnd::Command(int id)
{
    switch (id) {
    case Cm::Ok:
        // Like Enter, this opens a message only when the message list has focus and a row is
        // selected.
        if (messageList->hasFocus() && SelectedSummary())
            ViewMessage();
        break;
    case Cm::OpenToSend:
        OpenToSend();
        break;
    case Cm::SaveMessage:
        SaveMessage();
        break;
    case Cm::Exit:
        Exit();
        break;
    case Cm::AddFolder:
        AddFolder();
        break;
    case Cm::RenameFolder:
        RenameFolder();
        break;
    case Cm::DeleteFolder:
        DeleteFolder();
        break;
    case Cm::Update:
        RefreshView();
        break;
    case Cm::SendNew:
    case Cm::SendButton:
        // The compose commands recheck their conditions here, because shortcuts and toolbar clicks
        // arrive without the menu's enabling.
        if (!composeOpen)
            OpenSendWindow(this, TSendKind::New, nullptr);
        break;
    case Cm::PostNew:
        if (newsAvailable && !composeOpen)
            OpenPostWindow(this, nullptr);
        break;
    case Cm::View:
        ViewMessage();
        break;
    case Cm::FindMessages:
        TFindMessagesDlg::Open(*this, folderSet, rules, *folderList);
        break;
    case Cm::Forward:
    case Cm::ForwardButton:
        if (CanReplyOrForward())
            OpenSendWindow(this, TSendKind::Forward, SelectedMessage());
        break;
    case Cm::Reply:
    case Cm::ReplyButton:
        if (CanReplyOrForward())
            OpenSendWindow(this, TSendKind::Reply, SelectedMessage());
        break;
    case Cm::Resend:
        if (IsCommandEnabled(Cm::Resend))
            OpenSendWindow(this, TSendKind::Resend, SelectedMessage());
        break;
    case Cm::FollowUp:
        FollowUp();
        break;
    case Cm::MoveMessage:
        if (IsCommandEnabled(Cm::MoveMessage))
            MoveMessage(RunMoveMessageDlg(this, *folderList, currentFolder));
        break;
    case Cm::DeleteMessage:
        DeleteMessage();
        break;
    case Cm::CancelArticle:
        CancelArticle();
        break;
    case Cm::Undo:
    case Cm::UndoFromMenu:
        UndoMessage();
        break;
    case Cm::Options:
        RunOptionsDlg(this);
        break;
    case Cm::MailRules:
        TMailRuleListDialog::Open(this, rules, folderSet);
        break;
    case Cm::ViewRaw:
        FlipViewRaw();
        break;
    case Cm::HelpContents:
        ShowHelp(0);
        break;
    case Cm::About:
        RunAboutBox(this);
        break;
    default:
        // Ids not handled here go to the gray dialog base.
        TGrayDialog::Command(id);
        break;
    }
}

void TFoldersWnd::OpenToSend()
{
    if (composeOpen)
        return;
    // Only one compose window may be open at a time. The chosen file opens a send window for that
    // file.
    TFileQuestion question;
    question.title = LoadText(SelectFileText);
    question.filter = LoadText(SendFilterText);
    if (AskFileName(*this, question, TFileQuestionKind::Open, OpenToSendHelp))
        OpenSendWindow(this, TSendKind::FileSend, nullptr, ChosenPath(question));
}

void TFoldersWnd::SaveMessage()
{
    TListMsg* summary = SelectedSummary();
    TRFC822Msg* message = SelectedMessage();
    if (!message)
        return;
    // The common dialog's help context is set only for the save and reset to 0 afterwards. Only a
    // completed save marks the row read.
    SetCommonDialogHelpContext(SaveHelp);
    if (message->SaveMessageAs()) {
        MarkRowRead(*summary);
        UpdateStatus();
    }
    SetCommonDialogHelpContext(0);
}

void TFoldersWnd::ViewMessage()
{
    TListMsg* summary = SelectedSummary();
    if (!summary)
        return;
    // A draft opens in its compose window, which takes it out of the drafts.
    TRFC822Msg* message = summary->DisplayedMessage();
    // Raw viewing skips this branch, so a draft can still be read as raw text.
    if (!viewRaw && message && currentFolder == folderSet.Drafts()) {
        message->ShowInWindow(false);
        return;
    }
    // When viewing fails, the pending error is reported and nothing is repainted.
    if (!::ViewMessage(*summary, viewRaw)) {
        ReportPendingError();
        return;
    }
    // Viewing may have marked the message read, so the folder row, the message row and the status
    // are redrawn.
    folderList->RepaintFolder(folderList->SelectedFolder());
    messageList->RepaintSummary(summary);
    UpdateStatus();
}

int TFoldersWnd::RowOf(const TRFC822Msg* message) const
{
    // A linear search through the shown rows. A null message returns -1 without looking.
    for (int row = 0; message && row < messageList->Count(); ++row) {
        if (messageList->SummaryAt(row)->DisplayedMessage() == message)
            return row;
    }
    return -1;
}

bool TFoldersWnd::CommandOn(const TRFC822Msg* message, int id)
{
    const int row = RowOf(message);
    if (row < 0)
        return false;
    // The row is selected first, so the command, which reads the selected summary, acts on this
    // message.
    messageList->SetSelectedIndex(row);
    UpdateButtons();
    Command(id);
    return true;
}

bool TFoldersWnd::ViewNeighbour(const TRFC822Msg* message, int step)
{
    const int row = RowOf(message);
    // Example: step -1 on row 0 gives -1 and returns false, and step +1 on the last row does the
    // same. A message that is not shown also returns false.
    const int next = row + step;
    if (row < 0 || next < 0 || next >= messageList->Count())
        return false;
    messageList->SetSelectedIndex(next);
    UpdateButtons();
    ViewMessage();
    return true;
}

void TFoldersWnd::FollowUp()
{
    if (!CanFollowUp())
        return;
    TRFC822Msg* message = SelectedMessage();
    // A plain message, or an article whose follow-ups go to its poster, gets a mail reply. Any
    // other article gets a follow-up post.
    if (!IsArticle(*message) || FollowupToPoster(*message))
        OpenSendWindow(this, TSendKind::Reply, message);
    else
        OpenPostWindow(this, message);
}

void TFoldersWnd::MarkRowRead(TListMsg& summary, int row)
{
    const TRFC822Msg* message = summary.DisplayedMessage();
    const bool incoming = message && message->IsIncoming();
    // Nothing is repainted when MarkSummaryRead reports no change.
    if (!MarkSummaryRead(summary))
        return;
    // Its new-mail mark may have gone; repainting is cheaper than asking the
    // folder, which looks through all its messages.
    if (incoming)
        folderList->RepaintFolder(summary.Folder());
    // A row of -1 means the caller does not know the row, so the summary's row is looked up
    // instead.
    if (row >= 0)
        messageList->RepaintItem(row);
    else
        messageList->RepaintSummary(&summary);
}

void TFoldersWnd::AfterStatusChange(TListMsg& summary)
{
    // The shared tail of delete, move and undo: the row, the buttons, the folder row and the
    // status all show the new state.
    messageList->RepaintSummary(&summary);
    UpdateButtons();
    folderList->RepaintFolder(folderList->SelectedFolder());
    UpdateStatus();
}

void TFoldersWnd::DeleteMessage()
{
    TListMsg* summary = SelectedSummary();
    if (summary && DeleteSummary(*summary))
        AfterStatusChange(*summary);
}

void TFoldersWnd::MoveMessage(TFolder* target)
{
    TListMsg* summary = SelectedSummary();
    if (summary && target && currentFolder && MoveSummary(*summary, *currentFolder, *target))
        AfterStatusChange(*summary);
}

void TFoldersWnd::UndoMessage()
{
    TListMsg* summary = SelectedSummary();
    if (summary && UndoSummary(*summary))
        AfterStatusChange(*summary);
}

void TFoldersWnd::AddFolder()
{
    String name;
    // A cancelled dialog or an empty name adds nothing, and a null result from AddUserFolder adds
    // no row.
    if (!RunAddFolderDlg(this, name) || name.IsEmpty())
        return;
    if (TUserFolder* folder = folderSet.AddUserFolder(name))
        folderList->AddFolder(folder);
}

void TFoldersWnd::RenameFolder()
{
    TFolder* folder = folderList->SelectedFolder();
    if (!folder || !folder->CanRename())
        return;
    String name = folder->Name();
    if (!RunRenameFolderDlg(this, name) || name.IsEmpty())
        return;
    if (!folderSet.RenameFolder(*folder, name))
        return;
    // The new name may sort elsewhere.
    folderList->RemoveItem(folderList->IndexOf(folder));
    // Adding the folder again after removing it places the row by its new name. The selection then
    // follows the folder, and the rules learn the new name.
    folderList->AddFolder(folder);
    folderList->SetSelectedItem(folder);
    rules.FolderRenamed(*folder);
}

void TFoldersWnd::DeleteFolder()
{
    TFolder* folder = folderList->SelectedFolder();
    if (!folder || !folder->CanDelete())
        return;
    if (ThePrompter().MessageBox(DeleteFolderQuestion(*folder), LoadText(DeleteFolderCaption),
                                 Mb::YesNo | Mb::IconQuestion) == Id::Yes) {
        // The message list and currentFolder let go before the folder may be deleted.
        messageList->EmptyList();
        currentFolder = nullptr;
        // The row goes first: a deleted folder no longer exists.
        const int row = folderList->IndexOf(folder);
        folderList->RemoveItem(row);
        // When the folder set refuses, the row is put back. The rules are told only about a
        // successful deletion.
        if (folderSet.DeleteFolder(*folder))
            rules.FolderDeleted(folder);
        else
            folderList->AddFolder(folder);
    }
    // Once the question has been asked, either answer ends with the first row selected and listed.
    folderList->SetSelectedIndex(0);
    ListSelectedFolder();
}

String TFoldersWnd::DeleteFolderQuestion(const TFolder& folder) const
{
    // The count is known only for the listed folder. For example, 3 rows give the full-folder text
    // with the name and "3", 1 row gives the one-message text, and an empty folder or one that is
    // not listed gives the plain question.
    const int messages = &folder == currentFolder ? messageList->Count() : 0;
    if (messages == 1)
        return FormatText(DeleteOneMessageFolderText, {folder.Name()});
    if (messages > 1)
        return FormatText(DeleteFullFolderText, {folder.Name(), String::Format("%d", messages)});
    return LoadText(DeleteFolderText) + " '" + folder.Name() + "'?";
}

void TFoldersWnd::CancelArticle()
{
    if (!CanCancelArticle())
        return;
    // The confirmation appears only when SendCancel reports success.
    if (SendCancel(*SelectedMessage()))
        InfoBox(CancelledText, ProductText);
}

void TFoldersWnd::FlipViewRaw()
{
    viewRaw = !viewRaw;
    // false is the default value passed to the setting write.
    WriteBool("Settings", "View raw", viewRaw, false);
}

// The frame's close commits the listed folder, once an open compose window
// has agreed to go.
void TFoldersWnd::Exit()
{
    window()->close();
}

void TFoldersWnd::CloseRequest()
{
    // The listing is released before the frame closes, and the status then shows an empty list.
    messageList->EmptyList();
    currentFolder = nullptr;
    UpdateStatus();
}

void TFoldersWnd::DragFeedback(QPoint global)
{
    // A dragCursor of 0 means no override cursor has been pushed. The first feedback pushes one
    // and later calls only change it, so a single restore in EndDragFeedback undoes it.
    int cursor = CursorId::NoDrop;
    if (IsOver(*folderList->viewport(), global)) {
        const int row = folderList->RowAt(folderList->viewport()->mapFromGlobal(global));
        folderList->SetDropHighlight(row);
        // dropTarget remembers the folder under the pointer for Drop. The cursor shows Drop only
        // when that folder accepts a move from the current folder.
        dropTarget = folderList->FolderAt(row);
        if (dropTarget && dropTarget->AcceptsMoveFrom(currentFolder))
            cursor = CursorId::Drop;
    } else {
        folderList->SetDropHighlight(-1);
        dropTarget = nullptr;
        // A drop is offered over the Forward or Reply button, and Drop then runs that command,
        // which checks whether it may run.
        if (IsOver(*forwardButton, global) || IsOver(*replyButton, global))
            cursor = CursorId::Drop;
    }
    if (dragCursor == 0)
        QGuiApplication::setOverrideCursor(LoadCursor(cursor));
    else if (cursor != dragCursor)
        QGuiApplication::changeOverrideCursor(LoadCursor(cursor));
    dragCursor = cursor;
}

void TFoldersWnd::EndDragFeedback()
{
    // The override cursor is restored only when one was pushed, so extra calls do no harm.
    if (dragCursor != 0)
        QGuiApplication::restoreOverrideCursor();
    dragCursor = 0;
    folderList->SetDropHighlight(-1);
    dropTarget = nullptr;
}

void TFoldersWnd::Drop(QPoint global)
{
    // The target is read before EndDragFeedback clears it.
    TFolder* target = dropTarget;
    EndDragFeedback();
    // A drop on the folder list moves the selected message only into a folder that accepts it. A
    // drop anywhere other than the list and the two buttons does nothing.
    if (IsOver(*folderList->viewport(), global)) {
        if (target && target->AcceptsMoveFrom(currentFolder))
            MoveMessage(target);
    } else if (IsOver(*forwardButton, global)) {
        Command(Cm::Forward);
    } else if (IsOver(*replyButton, global)) {
        Command(Cm::Reply);
    }
}

void TFoldersWnd::SplitterMoved()
{
    // The scaling takes the new pane sizes as its base for later resizes, and the folder list
    // width is stored for the next start.
    Scaling().Rerecord();
    WriteInt("Window", "Folder list width", folderList->width(), DefaultFolderListWidth);
}

void TFoldersWnd::resizeEvent(QResizeEvent* event)
{
    TGrayDialog::resizeEvent(event);
    const Qt::WindowStates state = window()->windowState();
    // A minimized window keeps its labels and its stored size.
    if (state & Qt::WindowMinimized)
        return;
    FitStatus();
    FitSlogan();
    // Only the toolbar strip right of StripRepaintFrom is repainted, which is where the labels
    // were refitted.
    if (width() > StripRepaintFrom)
        update(QRect(StripRepaintFrom, 0, width() - StripRepaintFrom, ToolbarHeight));
    // A maximized size is never stored, so the size kept is the last normal one.
    if (setUp && !(state & Qt::WindowMaximized))
        StoreSize();
}

// Only a size other than the one the next start would take anyway is written.
void TFoldersWnd::StoreSize() const
{
    const QSize firstSize = FirstStartSize();
    // Comparing against the value that would be read keeps an unchanged size from being written
    // again, and keeps a first-start size from being stored at all.
    if (ReadInt("Window", "Width", firstSize.width()) != width())
        WriteInt("Window", "Width", width(), DefaultWidth);
    if (ReadInt("Window", "Height", firstSize.height()) != height())
        WriteInt("Window", "Height", height(), DefaultHeight);
}

QSize TFoldersWnd::FirstStartSize() const
{
    const QScreen* where = screen();
    // Without a screen, the template size is also passed as the available area.
    return ::FirstStartSize(templateSize, where ? where->availableGeometry().size() : templateSize);
}

void TFoldersWnd::EvDrawItem(TOwnerDrawControl& control, TItemPainter& painter,
                             const TItemDrawState& state, int index)
{
    int row = -1;
    if (&control.Widget() == sendButton)
        row = SendRow;
    else if (&control.Widget() == forwardButton)
        row = ForwardRow;
    else if (&control.Widget() == replyButton)
        row = ReplyRow;
    if (row < 0) {
        // Any other owner-drawn control is drawn by the gray dialog.
        TGrayDialog::EvDrawItem(control, painter, state, index);
        return;
    }
    // Disabled takes precedence over pressed. Example: a pressed Reply button takes the bitmap
    // part from x 50 to 100 and from y 64 to 64 + ToolbarHeight.
    const int column = state.disabled ? DisabledTile : state.selected ? PressedTile : NormalTile;
    painter.DrawBitmapPart("bmpToolbar",
                           TRect{column, row, column + ButtonWidth, row + ToolbarHeight},
                           state.rect.left, state.rect.top);
}
