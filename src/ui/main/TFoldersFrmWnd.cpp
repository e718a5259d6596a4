#include "ui/main/TFoldersFrmWnd.h"

#include "core/application/ApplicationValues.h"
#include "ui/application/Resources.h"
#include "ui/compose/TOutDialog.h"
#include "ui/main/MainMenus.h"
#include "ui/main/TFoldersWnd.h"
#include "ui/widgets/QtText.h"
#include "uupc/settings/Settings.h"

#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <limits>

namespace {
constexpr int NotStored = std::numeric_limits<int>::min();
} // namespace

TFoldersFrmWnd::TFoldersFrmWnd(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(ToQString(AppTitle()));
    setWindowIcon(LoadIcon(ProgramIcon));
    MainMenus::FillMenuBar(*menuBar());
    client = new TFoldersWnd(this);
    setCentralWidget(client);
    for (QAction* popup : menuBar()->actions()) {
        QMenu* menu = popup->menu();
        connect(menu, &QMenu::aboutToShow, client,
                [this, menu] { client->EnableCommands(menu->actions()); });
        connect(menu, &QMenu::triggered, client,
                [this](QAction* item) { client->Command(MainMenus::CommandOf(item)); });
    }
    client->SetupWindow();
    SizeToClient();
    // Without a stored place the window manager places the window.
    const int left = ReadInt("Window", "Left", NotStored);
    const int top = ReadInt("Window", "Top", NotStored);
    if (left != NotStored || top != NotStored)
        move(left == NotStored ? 0 : left, top == NotStored ? 0 : top);
}

void TFoldersFrmWnd::SizeToClient()
{
    menuBar()->ensurePolished();
    // Not adjustSize(), which cuts a window to two thirds of the screen and
    // so would shrink a stored size.
    resize(sizeHint());
}

void TFoldersFrmWnd::closeEvent(QCloseEvent* event)
{
    // A letter being written is not lost to quitting: its window asks first.
    if (TOutDialog* open = TOutDialog::Current(); open && !open->CloseForQuit()) {
        event->ignore();
        return;
    }
    client->CloseRequest();
    WriteInt("Window", "Top", y(), 0);
    WriteInt("Window", "Left", x(), 0);
    QMainWindow::closeEvent(event);
}
