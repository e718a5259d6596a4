/*
 * Runs each small modal dialog as a local object and hands back its result only when it ended with
 * OK. A cancelled add or rename leaves the caller's name as it was.
 */
#include "ui/dialogs/SmallDialogs.h"

#include "ui/dialogs/TAboutBox.h"
#include "ui/dialogs/TAddFolderDlg.h"
#include "ui/dialogs/TMoveMessageDlg.h"
#include "ui/dialogs/TRenameFolderDlg.h"

bool RunAddFolderDlg(QWidget* owner, String& name)
{
    TAddFolderDlg dialog(owner);
    if (dialog.exec() != Cm::Ok)
        return false;
    name = dialog.Name();
    return true;
}

// The dialog writes the new name into name itself, and only on OK.
bool RunRenameFolderDlg(QWidget* owner, String& name)
{
    return TRenameFolderDlg(owner, name).exec() == Cm::Ok;
}

TFolder* RunMoveMessageDlg(QWidget* owner, const TFolderListBox& folders, const TFolder* source)
{
    TMoveMessageDlg dialog(owner, folders, source);
    // Destination is read while the dialog still exists.
    return dialog.exec() == Cm::Ok ? dialog.Destination() : nullptr;
}

void RunAboutBox(QWidget* owner)
{
    TAboutBox(owner).exec();
}
