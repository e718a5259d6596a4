#include "ui/dialogs/SmallDialogs.h"

bool RunAddFolderDlg(QWidget*, String&)
{
    return false;
}

bool RunRenameFolderDlg(QWidget*, String&)
{
    return false;
}

TFolder* RunMoveMessageDlg(QWidget*, const TFolderListBox&, const TFolder*)
{
    return nullptr;
}

void RunAboutBox(QWidget*) {}
