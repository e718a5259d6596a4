/*
 * Fills the folder-name field with the current name, selected so that typing replaces it. On OK it
 * writes a non-empty name back into the caller's String before closing.
 */
#include "ui/dialogs/TRenameFolderDlg.h"

#include "ui/widgets/QtText.h"

#include <QLineEdit>

namespace {
constexpr uint32_t RenameFolderHelp = 620;
}

TRenameFolderDlg::TRenameFolderDlg(QWidget* parent, String& name)
    : TFolderNameDlg(parent, "Vormel_RenameFolder", "Rename Folder", "New folder name",
                     RenameFolderHelp),
      name(name)
{
    NameField().setText(ToQString(name));
    NameField().selectAll();
}

void TRenameFolderDlg::Command(int id)
{
    // Non-OK commands and names that are too long go to the base class, which shows the length
    // message.
    if (id != Cm::Ok || NameField().text().size() > MaxFolderName) {
        TFolderNameDlg::Command(id);
        return;
    }
    const String text = FromQString(NameField().text());
    if (text.IsEmpty()) {
        // An empty name closes the dialog as Cancel, leaving the caller's name untouched.
        TGrayDialog::Command(Cm::Cancel);
        return;
    }
    name = text;
    TGrayDialog::Command(Cm::Ok);
}
