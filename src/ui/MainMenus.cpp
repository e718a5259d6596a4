/*
 * Builds the main window's menu bar and context popups from constant tables of items, each item a
 * command number and its label. AddItems turns a table into QActions whose data holds the command
 * number, and CommandOf reads that number back from a triggered action, so the two must agree on
 * what the data means. FillMenuBar adds the five bar menus in table order. CreatePopup picks a
 * popup set by menu kind and a popup within it by index, returning nullptr when either does not
 * match. The popup indexes callers pass are fixed by the order of the arrays below.
 */
#include "ui/MainMenus.h"

#include "ui/MainCommands.h"
#include "ui/QtText.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <span>

namespace {

// One item; id 0 is a separator.
struct TItem
{
    // Command number stored as the action's data; 0 is taken by separators, so no command can use
    // it.
    int id;
    // Label passed to Qt as it is: "&" marks the mnemonic letter, and text after a tab is shown in
    // the shortcut column.
    const char* text;
};

// A titled list of items; the span points into one of the constant arrays below, which live for
// the whole program, so copies of a TPopup stay valid.
struct TPopup
{
    const char* title;
    std::span<const TItem> items;
};

// AddItems checks only the id, so the empty text is never shown.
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
                                  {Cm::View, "&View\tCtrl+V"},
                                  {Cm::Forward, "&Forward...\tCtrl+F"},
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

// The menus appear on the bar from left to right in this order.
constexpr TPopup MenuBarPopups[] = {{"&File", FileItems},
                                    {"F&older", FolderItems},
                                    {"&Message", MessageItems},
                                    {"&Setup", SetupItems},
                                    {"&Help", HelpItems}};

// Menu 42.
constexpr TItem FolderPopup[] = {{Cm::AddFolder, "Add folder..."},
                                 {Cm::RenameFolder, "Rename folder..."},
                                 {Cm::DeleteFolder, "Delete folder"}};
constexpr TItem SysFolderPopup[] = {{Cm::AddFolder, "Add folder..."},
                                    {Cm::RenameFolder, "Rename folder..."}};
constexpr TItem NewsFolderPopup[] = {{Cm::AddFolder, "Add folder..."}};
// CreatePopup(FolderMenu, index) uses index as a position here: 0 is the folder popup, 1 the
// system folder one, 2 the news folder one; the title strings only name the QMenu.
constexpr TPopup FolderPopups[] = {
    {"Folder", FolderPopup}, {"SysFolder", SysFolderPopup}, {"NewsFolder", NewsFolderPopup}};

// Menu 43.
constexpr TItem MessageDefaultPopup[] = {{Cm::SendNew, "Send new..."},
                                         {Cm::Update, "Update folder"}};
constexpr TItem MessagePopup[] = {{Cm::SendNew, "Send new..."},
                                  Separator,
                                  {Cm::View, "View"},
                                  {Cm::Forward, "Forward..."},
                                  {Cm::Reply, "Reply..."},
                                  {Cm::Resend, "Resend..."},
                                  {Cm::MoveMessage, "Move to folder..."},
                                  {Cm::DeleteMessage, "Delete"},
                                  Separator,
                                  {Cm::Update, "Update folder"}};
constexpr TItem MessageUndoMovePopup[] = {{Cm::SendNew, "Send new..."},
                                          Separator,
                                          {Cm::View, "View"},
                                          {Cm::Forward, "Forward..."},
                                          {Cm::Reply, "Reply..."},
                                          {Cm::Resend, "Resend..."},
                                          {Cm::MoveMessage, "Move to folder..."},
                                          {Cm::DeleteMessage, "Delete"},
                                          {Cm::UndoFromMenu, "Undo Move"},
                                          Separator,
                                          {Cm::Update, "Update folder"}};
constexpr TItem MessageUndoDeletePopup[] = {{Cm::SendNew, "Send new..."},
                                            Separator,
                                            {Cm::View, "View"},
                                            {Cm::Forward, "Forward..."},
                                            {Cm::Reply, "Reply..."},
                                            {Cm::Resend, "Resend..."},
                                            {Cm::MoveMessage, "Move to folder..."},
                                            {Cm::UndoFromMenu, "Undo Delete"},
                                            Separator,
                                            {Cm::Update, "Update folder"}};
constexpr TItem MessageSysFldrPopup[] = {{Cm::SendNew, "Send new..."},
                                         {Cm::View, "View"},
                                         {Cm::DeleteMessage, "Delete"},
                                         {Cm::Update, "Update folder"}};
constexpr TItem MessageSysFldrUndoDeletePopup[] = {{Cm::SendNew, "Send new..."},
                                                   {Cm::View, "View"},
                                                   {Cm::UndoFromMenu, "Undo Delete"},
                                                   {Cm::Update, "Update folder"}};
// Positions 0 to 5 are the indexes CreatePopup accepts for MessageMenu; reordering this array
// changes which popup each caller gets.
constexpr TPopup MessagePopups[] = {{"MessageDefault", MessageDefaultPopup},
                                    {"Message", MessagePopup},
                                    {"MessageUndoMove", MessageUndoMovePopup},
                                    {"MessageUndoDelete", MessageUndoDeletePopup},
                                    {"MessageSysFldr", MessageSysFldrPopup},
                                    {"MessageSysFldrUndoDelete", MessageSysFldrUndoDeletePopup}};

// Menu 44.
constexpr TItem ArticleDefaultPopup[] = {{Cm::SendNew, "Send new message..."},
                                         {Cm::PostNew, "Post new article..."},
                                         {Cm::Update, "Update Newsgroup"}};
constexpr TItem ArticlePopup[] = {{Cm::SendNew, "Send new message..."},
                                  {Cm::PostNew, "Post new article..."},
                                  Separator,
                                  {Cm::View, "View"},
                                  {Cm::Forward, "Forward..."},
                                  {Cm::Reply, "Reply..."},
                                  {Cm::FollowUp, "Follow Up..."},
                                  Separator,
                                  {Cm::Update, "Update Newsgroup"}};
constexpr TItem ArticleCancelPopup[] = {{Cm::SendNew, "Send new message..."},
                                        {Cm::PostNew, "Post new article..."},
                                        Separator,
                                        {Cm::View, "View"},
                                        {Cm::Forward, "Forward..."},
                                        {Cm::Reply, "Reply..."},
                                        {Cm::FollowUp, "Follow Up..."},
                                        {Cm::CancelArticle, "Cancel"},
                                        Separator,
                                        {Cm::Update, "Update Newsgroup"}};
// Indexes 0 to 2 for ArticleMenu; the Cancel variant differs from Article only by the
// CancelArticle item.
constexpr TPopup ArticlePopups[] = {{"ArticleDefault", ArticleDefaultPopup},
                                    {"Article", ArticlePopup},
                                    {"ArticleCancel", ArticleCancelPopup}};

// Adds actions in table order; QMenu::addAction makes the menu the owner of each action, so the
// actions are freed with the menu.
void AddItems(QMenu& menu, std::span<const TItem> items)
{
    for (const TItem& item : items) {
        if (item.id == 0) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(ToQString(item.text));
        // CommandOf reads this value back when the action is triggered.
        action->setData(item.id);
        // View raw is the only item shown with a check mark; AddItems does not set its checked
        // state.
        if (item.id == Cm::ViewRaw)
            action->setCheckable(true);
    }
}

// Maps a MainMenus menu kind to its popup set; any other value gives an empty span, which makes
// every index fail in CreatePopup.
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
        return {};
    }
}

} // namespace

// Each addMenu call creates a menu owned by the bar; calling this twice would append the five
// menus a second time.
void MainMenus::FillMenuBar(QMenuBar& bar)
{
    for (const TPopup& popup : MenuBarPopups) {
        QMenu* menu = bar.addMenu(ToQString(popup.title));
        AddItems(*menu, popup.items);
    }
}

// Builds a fresh popup on every call; the parent owns it, and with a null parent the caller must
// delete it.
QMenu* MainMenus::CreatePopup(int menu, int index, QWidget* parent)
{
    const std::span<const TPopup> popups = PopupsOf(menu);
    // Example: MessageMenu has six popups, so index 6 or -1 returns nullptr, while index 2 gives
    // the Undo Move popup.
    if (index < 0 || size_t(index) >= popups.size())
        return nullptr;
    auto* popup = new QMenu(ToQString(popups[size_t(index)].title), parent);
    AddItems(*popup, popups[size_t(index)].items);
    return popup;
}

int MainMenus::CommandOf(const QAction* action)
{
    // Gives 0 for a null action, and QVariant::toInt also gives 0 when the data is not a number,
    // so 0 means no command, matching the separator id.
    return action ? action->data().toInt() : 0;
}
