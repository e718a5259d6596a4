#pragma once

#include "core/strings/String.h"
#include "ui/widgets/TGrayDialog.h"

class QLineEdit;

// Asks for a folder's new name ("Rename Folder"), starting with its present
// one. OK with a name stores it into the caller's text; OK with an empty
// field ends the dialog as cancelled.
class TRenameFolderDlg : public TGrayDialog
{
    Q_OBJECT

public:
    TRenameFolderDlg(QWidget* parent, String& name);

    void Command(int id) override;
    QLineEdit& NameField() const { return *nameField; }

private:
    String& name;
    QLineEdit* nameField;
};
