/*
 * Builds a top-level viewer window that lays a menu bar over a TViewMessageDlg client by hand in
 * resizeEvent. Open constructs the frame, throws it away when the client did not build, and
 * otherwise links it to the entity; the destructor and EntityGone undo that link from either side.
 * Delete, Step and the save command go through the main folders window when one exists. Size and
 * place are read from the "Viewer" settings section on construction and written back on close and
 * before stepping to a neighbour, while FitHeight keeps the height capped at the content's height.
 */
#include "ui/viewer/TViewMessageFrm.h"

#include "compose/message/ReplyToAll.h"
#include "compose/message/TOutMsg.h"
#include "core/diagnostics/PendingError.h"
#include "mime/message/TRFC822Msg.h"
#include "mime/message/TRFCMessage.h"
#include "ui/application/Resources.h"
#include "ui/compose/ComposeWindows.h"
#include "ui/main/MainCommands.h"
#include "ui/main/MainWindowHandle.h"
#include "ui/main/TFoldersWnd.h"
#include "ui/viewer/TViewMessageDlg.h"
#include "uupc/settings/Settings.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>

namespace {

constexpr int CannotOpenText = 4268;
constexpr int ViewerIcon = 22;
constexpr uint32_t ViewerHelp = 1000;
constexpr const char* GeometrySection = "Viewer";
// Marks a Left or Top setting that was never stored; RestoreGeometry then leaves the position to
// Qt.
constexpr int NoPlace = -32768;

// One command of the viewer's menu with its keys (the first is shown).
QAction* AddCommand(QMenu* menu, const QString& text, std::initializer_list<QKeySequence> keys)
{
    QAction* action = menu->addAction(text);
    action->setShortcuts(QList<QKeySequence>(keys));
    // Window context lets the keys work while the focus is in the client, not only in the menu
    // bar.
    action->setShortcutContext(Qt::WindowShortcut);
    return action;
}

} // namespace

TViewMessageFrm* TViewMessageFrm::Open(TRFCMessage& entity, bool raw, bool shown)
{
    auto* frame = new TViewMessageFrm(entity, raw);
    // A frame whose client did not build is deleted before the entity ever learns of it.
    if (!frame->client->Built()) {
        // An error already set by the failed build is kept; the cannot-open text is set only when
        // none is pending.
        if (PendingErrorId() == 0)
            SetPendingError(CannotOpenText);
        delete frame;
        return nullptr;
    }
    // From here the entity holds the frame as its viewer window; the destructor clears that link
    // again.
    entity.SetViewWindow(frame);
    // A frame opened hidden stays hidden until ShowAgain is called.
    if (shown)
        frame->ShowAgain();
    return frame;
}

TViewMessageFrm::TViewMessageFrm(TRFCMessage& entity, bool raw)
    : QWidget(MainWindowHandle(), Qt::Window), entity(&entity)
{
    // The window deletes itself once a close is accepted, so Escape, Ctrl+W, stepping and
    // EntityGone all end in the destructor and its unlinking.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("View Message"));
    setWindowIcon(LoadIcon(ViewerIcon));
    // The menu bar is a plain child, not a layout item; resizeEvent places it and the client.
    menuBar = new QMenuBar(this);
    client = new TViewMessageDlg(this, entity, raw);
    CreateMenu();
    // The stored size is applied first, and FitHeight below then shrinks it to the content if the
    // content is shorter.
    RestoreGeometry();
    client->SetUp();
    FitHeight();
    // Connected after the first fit, so each later change of the content's height caps the window
    // again.
    connect(client, &TViewMessageDlg::contentHeightChanged, this, &TViewMessageFrm::FitHeight);
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    // F1 does nothing when there is no main window.
    connect(help, &QShortcut::activated, this, [] {
        if (TFoldersWnd* main = TFoldersWnd::Instance())
            main->ShowHelpContext(ViewerHelp);
    });
}

TViewMessageFrm::~TViewMessageFrm()
{
    // entity is null after EntityGone, when the entity is already going away and must not be
    // called back.
    if (entity)
        entity->SetViewWindow(nullptr);
}

void TViewMessageFrm::CreateMenu()
{
    QMenu* menu = menuBar->addMenu(QStringLiteral("&Message"));
    connect(AddCommand(menu, QStringLiteral("&Reply..."), {QKeySequence(Qt::CTRL | Qt::Key_R)}),
            &QAction::triggered, this, &TViewMessageFrm::Reply);
    connect(AddCommand(menu, QStringLiteral("Reply to &all..."),
                       {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R)}),
            &QAction::triggered, this, &TViewMessageFrm::ReplyToAll);
    connect(AddCommand(menu, QStringLiteral("&Forward..."), {QKeySequence(Qt::CTRL | Qt::Key_L)}),
            &QAction::triggered, this, &TViewMessageFrm::Forward);
    connect(AddCommand(menu, QStringLiteral("&Delete"), {QKeySequence(Qt::Key_Delete)}),
            &QAction::triggered, this, &TViewMessageFrm::Delete);
    menu->addSeparator();
    connect(AddCommand(menu, QStringLiteral("&Next message"),
                       {QKeySequence(Qt::Key_N), QKeySequence(Qt::ALT | Qt::Key_Right)}),
            &QAction::triggered, this, [this] { Step(1); });
    connect(AddCommand(menu, QStringLiteral("&Previous message"),
                       {QKeySequence(Qt::Key_P), QKeySequence(Qt::ALT | Qt::Key_Left)}),
            &QAction::triggered, this, [this] { Step(-1); });
    menu->addSeparator();
    connect(AddCommand(menu, QStringLiteral("&Save message as..."),
                       {QKeySequence(Qt::CTRL | Qt::Key_S)}),
            &QAction::triggered, this, &TViewMessageFrm::SaveMessage);
    menu->addSeparator();
    connect(AddCommand(menu, QStringLiteral("&Close"), {QKeySequence(Qt::CTRL | Qt::Key_W)}),
            &QAction::triggered, this, &QWidget::close);
}

TRFC822Msg* TViewMessageFrm::Message() const
{
    // Yields null for an entity that is not a TRFC822Msg, and also after EntityGone has cleared
    // entity.
    return dynamic_cast<TRFC822Msg*>(entity);
}

void TViewMessageFrm::Reply()
{
    if (TRFC822Msg* message = Message())
        OpenSendWindow(this, TSendKind::Reply, message);
}

void TViewMessageFrm::ReplyToAll()
{
    if (TRFC822Msg* message = Message())
        OpenSendWindow(this, NewReplyToAll(*message));
}

void TViewMessageFrm::Forward()
{
    if (TRFC822Msg* message = Message())
        OpenSendWindow(this, TSendKind::Forward, message);
}

// The message is marked deleted in its folder, and the next one shows.
void TViewMessageFrm::Delete()
{
    TFoldersWnd* main = TFoldersWnd::Instance();
    TRFC822Msg* message = Message();
    // CommandOn runs the folder's delete command on the message; a false result, or no main
    // window, leaves the viewer as it is.
    if (!main || !main->CommandOn(message, Cm::DeleteMessage))
        return;
    // Only a message now marked deleted makes the viewer move on to the next one.
    if (!message->IsDeleted())
        return;
    Step(1);
}

void TViewMessageFrm::Step(int step)
{
    TFoldersWnd* main = TFoldersWnd::Instance();
    // The next viewer opens where this one is.
    StoreGeometry();
    // When ViewNeighbour returns false the viewer stays open, though its geometry has already been
    // written.
    if (main && main->ViewNeighbour(Message(), step))
        close();
}

void TViewMessageFrm::SaveMessage()
{
    TFoldersWnd* main = TFoldersWnd::Instance();
    TRFC822Msg* message = Message();
    // A true result means the folder's save command handled it; otherwise the message saves
    // itself.
    if (main && main->CommandOn(message, Cm::SaveMessage))
        return;
    if (message)
        message->SaveMessageAs();
}

void TViewMessageFrm::RestoreGeometry()
{
    // The client's initial size is the fallback when no size was stored.
    QSize size(ReadInt(GeometrySection, "Width", TViewMessageDlg::InitialWidth),
               ReadInt(GeometrySection, "Height", TViewMessageDlg::InitialHeight));
    const QPoint place(ReadInt(GeometrySection, "Left", NoPlace),
                       ReadInt(GeometrySection, "Top", NoPlace));
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the available area is just the stored size, so the size is not
    // bounded.
    const QRect available = screen ? screen->availableGeometry() : QRect(QPoint(), size);
    // Example: a stored 3000x40 on a 1920x1040 area becomes 1920x60, bounded to the screen first
    // and then raised to the 100x60 floor.
    size = size.boundedTo(available.size()).expandedTo(QSize(100, 60));
    resize(size);
    // Example: Left 5000 on a 1920-wide area puts the window rectangle off the screen, so the
    // position is left to Qt.
    if (place.x() != NoPlace && place.y() != NoPlace && available.intersects(QRect(place, size)))
        move(place);
}

void TViewMessageFrm::StoreGeometry() const
{
    // Hidden, minimized or maximized geometry is not a size the user chose, so nothing is written
    // then.
    if (!isVisible() || isMinimized() || isMaximized())
        return;
    WriteInt(GeometrySection, "Left", x(), NoPlace);
    WriteInt(GeometrySection, "Top", y(), NoPlace);
    WriteInt(GeometrySection, "Width", width(), TViewMessageDlg::InitialWidth);
    // A short message makes the window short; only a taller one tells the height wanted.
    if (height() < maximumHeight())
        WriteInt(GeometrySection, "Height", height(), TViewMessageDlg::InitialHeight);
}

void TViewMessageFrm::closeEvent(QCloseEvent* event)
{
    // Written before the base handler accepts the close, which leads to deletion.
    StoreGeometry();
    QWidget::closeEvent(event);
}

void TViewMessageFrm::FitHeight()
{
    // Example: content 400 plus a 22-pixel menu bar gives a 422-pixel cap; the clamp keeps
    // setMaximumHeight within 1 to QWIDGETSIZE_MAX.
    const int content =
        std::clamp(client->ContentHeight() + menuBar->sizeHint().height(), 1, QWIDGETSIZE_MAX);
    setMaximumHeight(content);
    // It only shrinks, so a window already lower than the cap keeps the height the user gave it.
    if (height() > content)
        resize(width(), content);
}

void TViewMessageFrm::ShowAgain()
{
    // showNormal also undoes a minimized or maximized state.
    showNormal();
    raise();
    activateWindow();
}

void TViewMessageFrm::EntityGone()
{
    // Cleared first so that the destructor, which follows close, does not call back into the going
    // entity.
    entity = nullptr;
    client->EntityGone();
    close();
}

void TViewMessageFrm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int menuHeight = menuBar->sizeHint().height();
    menuBar->setGeometry(0, 0, width(), menuHeight);
    // Example: a 300-high window with a 22-pixel menu bar gives the client 278; the height never
    // goes below zero.
    client->setGeometry(0, menuHeight, width(), std::max(0, height() - menuHeight));
}
