/*
 * Configures the folder-name dialog for adding a folder and reads the typed name back as the
 * program's String.
 */
#include "ui/dialogs/TAddFolderDlg.h"

#include "ui/widgets/QtText.h"

#include <QLineEdit>

namespace {
constexpr uint32_t AddFolderHelp = 600;
}

TAddFolderDlg::TAddFolderDlg(QWidget* parent)
    : TFolderNameDlg(parent, "Vormel_AddFolder", "Add Mail Folder", "Name of new Mail folder",
                     AddFolderHelp)
{
}

String TAddFolderDlg::Name() const
{
    return FromQString(NameField().text());
}
