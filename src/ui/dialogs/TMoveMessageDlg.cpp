/*
 * Fills a sorted list with the names of the folders that accept a move from the current one. The
 * folder pointers are kept in a vector, and each row's item data is its index in that vector.
 * Because the list sorts, row numbers and vector positions differ, so SelectedFolder goes through
 * the item data. OK closes the dialog only once a folder is found, and double-clicking a row acts
 * as OK.
 */
#include "ui/dialogs/TMoveMessageDlg.h"

#include "core/diagnostics/MessageBoxes.h"
#include "store/folders/TFolder.h"
#include "ui/main/TFolderListBox.h"
#include "ui/widgets/TExtListBox.h"

namespace {

constexpr int FolderListId = 1010;
constexpr uint32_t MoveMessageHelp = 500;
constexpr int NoFolderText = 4506;
constexpr int MoveMessageCaption = 4507;

const TDialogControl Controls[] = {
    {TControlKind::Static, -1, "Select destination folder", 6, 4, 100, 8},
    {TControlKind::ListBox, FolderListId, "", 6, 14, 100, 96, ControlStyle::Sorted},
    {TControlKind::DefaultButton, Cm::Ok, "OK", 114, 14, 44, 14},
    {TControlKind::Button, Cm::Cancel, "Cancel", 114, 32, 44, 14},
    {TControlKind::Button, Cm::Help, "&Help", 114, 50, 44, 14},
};

const TDialogTemplate Template{"Vormel_MoveMessage", "Move Message", 166, 114, Controls};

} // namespace

TMoveMessageDlg::TMoveMessageDlg(QWidget* parent, const TFolderListBox& folderList,
                                 const TFolder* current)
    : TGrayDialog(parent, Template), list(Control<TExtListBox>(FolderListId))
{
    SetHelpContext(MoveMessageHelp);
    for (int row = 0; row < folderList.Count(); ++row) {
        TFolder* folder = folderList.FolderAt(row);
        // Null entries and folders refusing moves from current are skipped. The item data is the
        // index the folder is about to take, so push_back must come right after AddString.
        if (folder && folder->AcceptsMoveFrom(current)) {
            list->AddString(folder->Name(), long(folders.size()));
            folders.push_back(folder);
        }
    }
    connect(list, &QListWidget::itemDoubleClicked, this, [this] { Command(Cm::Ok); });
    list->setFocus();
}

TFolder* TMoveMessageDlg::SelectedFolder() const
{
    const int row = list->SelectedIndex();
    if (row < 0)
        return nullptr;
    const long index = list->ItemData(row);
    // Item data outside the vector's range gives null, as no selection does, so OK reports that no
    // folder is chosen.
    return index >= 0 && size_t(index) < folders.size() ? folders[size_t(index)] : nullptr;
}

void TMoveMessageDlg::Command(int id)
{
    if (id == Cm::Ok) {
        // destination is set on every OK, so a refused OK leaves it null until a later one
        // succeeds.
        destination = SelectedFolder();
        if (!destination) {
            ErrorBox(NoFolderText, MoveMessageCaption);
            return;
        }
    }
    TGrayDialog::Command(id);
}
