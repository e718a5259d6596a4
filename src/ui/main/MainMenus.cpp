/*
 * Builds the main window's menus from constant tables. Each popup is a title and up to MaxRuns
 * runs of items, added one run after another. The context popups share runs, so a change to one
 * run shows in every popup that uses it. FillMenuBar adds the menu-bar popups, CreatePopup builds
 * one context popup chosen by menu and index, and CommandOf reads back the command id each action
 * carries.
 */
#include "ui/main/MainMenus.h"

#include "ui/main/MainCommands.h"
#include "ui/widgets/QtText.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <array>
#include <span>

namespace {

// One item; id 0 is a separator.
struct TItem
{
    // The command id, stored as the action's data; 0 marks a separator.
    int id;
    const char* text;
};

// A popup: its title and the runs of items it is put together from.
struct TPopup
{
    // A popup with fewer runs leaves the rest as empty spans, which add no items; NewsFolder uses
    // one run and four empty ones.
    static constexpr size_t MaxRuns = 5;

    const char* title;
    std::array<std::span<const TItem>, MaxRuns> runs;
};

// Its text is never shown, because AddItems checks only the id.
constexpr TItem Separator{0, ""};

constexpr TItem FileItems[] = {{Cm::OpenToSend, "&Open to send...\tCtrl+O"},
                               {Cm::SaveMessage, "Save message &as...\tCtrl+A"},
                               Separator,
                               {Cm::Exit, "E&xit\tCtrl+Q"}};
constexpr TItem FolderItems[] = {{Cm::AddFolder, "&Add..."},
                                 {Cm::RenameFolder, "&Rename..."},
                                 {Cm::DeleteFolder, "&Delete"},
                                 Separator,
                                 {Cm::Update, "&Update\tCtrl+U"}};
constexpr TItem MessageItems[] = {{Cm::SendNew, "&Send new...\tCtrl+S"},
                                  {Cm::PostNew, "&Post new...\tCtrl+P"},
                                  Separator,
                                  {Cm::FindMessages, "F&ind...\tCtrl+F"},
                                  Separator,
                                  {Cm::View, "&View\tCtrl+V"},
                                  {Cm::Forward, "&Forward...\tCtrl+Shift+F"},
                                  {Cm::Reply, "&Reply...\tCtrl+R"},
                                  {Cm::Resend, "R&esend...\tCtrl+E"},
                                  {Cm::FollowUp, "Follo&w Up...\tCtrl+W"},
                                  Separator,
                                  {Cm::MoveMessage, "&Move to  folder...\tCtrl+M"},
                                  {Cm::DeleteMessage, "&Delete\tDel"},
                                  {Cm::CancelArticle, "&Cancel"},
                                  {Cm::Undo, "&Undo\tAlt-BkSp"}};
constexpr TItem SetupItems[] = {
    {Cm::Options, "&Options..."}, {Cm::MailRules, "&Mail Rules..."}, {Cm::ViewRaw, "&View raw"}};
constexpr TItem HelpItems[] = {
    {Cm::HelpContents, "&Contents"}, Separator, {Cm::About, "&About..."}};

constexpr TPopup MenuBarPopups[] = {{"&File", {FileItems}},
                                    {"F&older", {FolderItems}},
                                    {"&Message", {MessageItems}},
                                    {"&Setup", {SetupItems}},
                                    {"&Help", {HelpItems}}};

// Menu 42.
constexpr TItem AddFolder[] = {{Cm::AddFolder, "Add folder..."}};
constexpr TItem RenameFolder[] = {{Cm::RenameFolder, "Rename folder..."}};
constexpr TItem DeleteFolder[] = {{Cm::DeleteFolder, "Delete folder"}};
// CreatePopup picks a popup by its place in the array: index 0 is Folder, 1 SysFolder and 2
// NewsFolder. Reordering changes which popup callers get.
constexpr TPopup FolderPopups[] = {{"Folder", {AddFolder, RenameFolder, DeleteFolder}},
                                   {"SysFolder", {AddFolder, RenameFolder}},
                                   {"NewsFolder", {AddFolder}}};

// Menu 43, from the runs its popups share.
constexpr TItem SendNew[] = {{Cm::SendNew, "Send new..."}};
// The leading separator sets the verbs apart from the Send new run in every popup that uses this
// run.
constexpr TItem MessageVerbs[] = {Separator,
                                  {Cm::View, "View"},
                                  {Cm::Forward, "Forward..."},
                                  {Cm::Reply, "Reply..."},
                                  {Cm::Resend, "Resend..."},
                                  {Cm::MoveMessage, "Move to folder..."}};
constexpr TItem DeleteMessage[] = {{Cm::DeleteMessage, "Delete"}};
// Both undo items carry the same command; the popup chosen decides which text is shown.
constexpr TItem UndoMove[] = {{Cm::UndoFromMenu, "Undo Move"}};
constexpr TItem UndoDelete[] = {{Cm::UndoFromMenu, "Undo Delete"}};
constexpr TItem UpdateFolder[] = {{Cm::Update, "Update folder"}};
// MessageDefault and the system-folder popups use the plain form, with no separator before Update
// folder.
constexpr TItem SeparatedUpdateFolder[] = {Separator, {Cm::Update, "Update folder"}};
constexpr TItem SysFolderMessage[] = {{Cm::SendNew, "Send new..."}, {Cm::View, "View"}};
// MessageUndoMove, for one, gives Send new, a separator, View, Forward, Reply, Resend, Move to
// folder, Delete, Undo Move, a separator and Update folder.
constexpr TPopup MessagePopups[] = {
    {"MessageDefault", {SendNew, UpdateFolder}},
    {"Message", {SendNew, MessageVerbs, DeleteMessage, SeparatedUpdateFolder}},
    {"MessageUndoMove", {SendNew, MessageVerbs, DeleteMessage, UndoMove, SeparatedUpdateFolder}},
    {"MessageUndoDelete", {SendNew, MessageVerbs, UndoDelete, SeparatedUpdateFolder}},
    {"MessageSysFldr", {SysFolderMessage, DeleteMessage, UpdateFolder}},
    {"MessageSysFldrUndoDelete", {SysFolderMessage, UndoDelete, UpdateFolder}}};

// Menu 44, likewise.
constexpr TItem NewArticle[] = {{Cm::SendNew, "Send new message..."},
                                {Cm::PostNew, "Post new article..."}};
constexpr TItem ArticleVerbs[] = {Separator,
                                  {Cm::View, "View"},
                                  {Cm::Forward, "Forward..."},
                                  {Cm::Reply, "Reply..."},
                                  {Cm::FollowUp, "Follow Up..."}};
constexpr TItem CancelArticle[] = {{Cm::CancelArticle, "Cancel"}};
constexpr TItem UpdateNewsgroup[] = {{Cm::Update, "Update Newsgroup"}};
constexpr TItem SeparatedUpdateNewsgroup[] = {Separator, {Cm::Update, "Update Newsgroup"}};
// The same pattern: ArticleCancel puts Cancel between the verbs and the separated Update
// Newsgroup.
constexpr TPopup ArticlePopups[] = {
    {"ArticleDefault", {NewArticle, UpdateNewsgroup}},
    {"Article", {NewArticle, ArticleVerbs, SeparatedUpdateNewsgroup}},
    {"ArticleCancel", {NewArticle, ArticleVerbs, CancelArticle, SeparatedUpdateNewsgroup}}};

void AddItems(QMenu& menu, std::span<const TItem> items)
{
    for (const TItem& item : items) {
        if (item.id == 0) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(ToQString(item.text));
        action->setData(item.id);
        // View raw is the only item made checkable, so it can show an on or off state.
        if (item.id == Cm::ViewRaw)
            action->setCheckable(true);
    }
}

void AddPopupItems(QMenu& menu, const TPopup& popup)
{
    for (std::span<const TItem> run : popup.runs)
        AddItems(menu, run);
}

std::span<const TPopup> PopupsOf(int menu)
{
    switch (menu) {
    case MainMenus::FolderMenu:
        return FolderPopups;
    case MainMenus::MessageMenu:
        return MessagePopups;
    case MainMenus::ArticleMenu:
        return ArticlePopups;
    default:
        // The menu bar's number and any unknown menu give no popups, so CreatePopup returns null
        // for them.
        return {};
    }
}

} // namespace

void MainMenus::FillMenuBar(QMenuBar& bar)
{
    for (const TPopup& popup : MenuBarPopups) {
        QMenu* menu = bar.addMenu(ToQString(popup.title));
        AddPopupItems(*menu, popup);
    }
}

QMenu* MainMenus::CreatePopup(int menu, int index, QWidget* parent)
{
    const std::span<const TPopup> popups = PopupsOf(menu);
    // The sign is checked before the cast, which would turn a negative index into a huge one.
    if (index < 0 || size_t(index) >= popups.size())
        return nullptr;
    // The parent widget owns the popup under Qt's parenting; with a null parent the caller must
    // delete it.
    auto* popup = new QMenu(ToQString(popups[size_t(index)].title), parent);
    AddPopupItems(*popup, popups[size_t(index)]);
    return popup;
}

int MainMenus::CommandOf(const QAction* action)
{
    // Separators and submenu actions carry no data, whose toInt gives 0, as a null action does.
    return action ? action->data().toInt() : 0;
}
