#include "ui/dialogs/TRenameFolderDlg.h"

#include "ui/dialogs/FolderNameField.h"
#include "ui/widgets/QtText.h"

#include <QLineEdit>

namespace {

constexpr int NameId = 1510;
constexpr uint32_t RenameFolderHelp = 620;

const TDialogControl Controls[] = {
    {TControlKind::GroupBox, -1, "New folder name", 6, 4, 112, 32},
    {TControlKind::Edit, NameId, "", 12, 17, 100, 12},
    {TControlKind::DefaultButton, Cm::Ok, "&OK", 126, 6, 48, 14},
    {TControlKind::Button, Cm::Cancel, "&Cancel", 126, 24, 48, 14},
    {TControlKind::Button, Cm::Help, "&Help", 126, 42, 48, 14},
};

const TDialogTemplate Template{"Vormel_RenameFolder", "Rename Folder", 180, 62, Controls};

} // namespace

TRenameFolderDlg::TRenameFolderDlg(QWidget* parent, String& name)
    : TGrayDialog(parent, Template), name(name), nameField(Control<QLineEdit>(NameId))
{
    SetHelpContext(RenameFolderHelp);
    SetUpFolderNameField(*nameField);
    nameField->setText(ToQString(name));
    nameField->selectAll();
    nameField->setFocus();
}

void TRenameFolderDlg::Command(int id)
{
    if (id != Cm::Ok) {
        TGrayDialog::Command(id);
        return;
    }
    const String text = FromQString(nameField->text());
    if (text.IsEmpty()) {
        TGrayDialog::Command(Cm::Cancel);
        return;
    }
    name = text;
    TGrayDialog::Command(Cm::Ok);
}
