#pragma once

#include "core/strings/String.h"
#include "ui/widgets/TGrayDialog.h"

class QLineEdit;

// Asks for the name of a new mail folder ("Add Mail Folder").
class TAddFolderDlg : public TGrayDialog
{
    Q_OBJECT

public:
    explicit TAddFolderDlg(QWidget* parent);

    // The name typed; valid after the dialog ended with OK.
    String Name() const;
    QLineEdit& NameField() const { return *nameField; }

private:
    QLineEdit* nameField;
};
