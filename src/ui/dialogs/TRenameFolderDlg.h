#pragma once

#include "core/strings/String.h"
#include "ui/dialogs/TFolderNameDlg.h"

// Asks for a folder's new name ("Rename Folder"), starting with its present
// one. OK with a name stores it into the caller's text; OK with an empty
// field ends the dialog as cancelled.
class TRenameFolderDlg : public TFolderNameDlg
{
    Q_OBJECT

public:
    TRenameFolderDlg(QWidget* parent, String& name);

    void Command(int id) override;

private:
    String& name;
};
