#pragma once

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// The main window's menus: the menu bar (menu 41) and the popups of the
// context menus (menus 42 folder, 43 message, 44 article). Every item carries
// its command id as the action's data; keys are shown after a tab in the
// text, the keys themselves are the window's accelerators.
namespace MainMenus {
constexpr int MenuBar = 41;
constexpr int FolderMenu = 42;
constexpr int MessageMenu = 43;
constexpr int ArticleMenu = 44;

void FillMenuBar(QMenuBar& bar);
// A popup of a context menu; null when the menu has no such popup.
QMenu* CreatePopup(int menu, int index, QWidget* parent);
// The command of a menu item; 0 for separators and popups.
int CommandOf(const QAction* action);
} // namespace MainMenus
