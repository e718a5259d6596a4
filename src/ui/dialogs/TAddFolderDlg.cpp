#include "ui/dialogs/TAddFolderDlg.h"

#include "ui/dialogs/FolderNameField.h"
#include "ui/widgets/QtText.h"

#include <QLineEdit>

namespace {

constexpr int NameId = 1510;
constexpr uint32_t AddFolderHelp = 600;

const TDialogControl Controls[] = {
    {TControlKind::GroupBox, -1, "Name of new Mail folder", 6, 4, 112, 32},
    {TControlKind::Edit, NameId, "", 12, 17, 100, 12},
    {TControlKind::DefaultButton, Cm::Ok, "&OK", 126, 6, 48, 14},
    {TControlKind::Button, Cm::Cancel, "&Cancel", 126, 24, 48, 14},
    {TControlKind::Button, Cm::Help, "&Help", 126, 42, 48, 14},
};

const TDialogTemplate Template{"Vormel_AddFolder", "Add Mail Folder", 180, 62, Controls};

} // namespace

TAddFolderDlg::TAddFolderDlg(QWidget* parent)
    : TGrayDialog(parent, Template), nameField(Control<QLineEdit>(NameId))
{
    SetHelpContext(AddFolderHelp);
    SetUpFolderNameField(*nameField);
    nameField->setFocus();
}

String TAddFolderDlg::Name() const
{
    return FromQString(nameField->text());
}
