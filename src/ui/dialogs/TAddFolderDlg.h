#pragma once

#include "core/strings/String.h"
#include "ui/dialogs/TFolderNameDlg.h"

// Asks for the name of a new mail folder ("Add Mail Folder").
class TAddFolderDlg : public TFolderNameDlg
{
    Q_OBJECT

public:
    explicit TAddFolderDlg(QWidget* parent);

    // The name typed; valid after the dialog ended with OK.
    String Name() const;
};
