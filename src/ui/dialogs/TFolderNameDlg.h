#pragma once

#include "ui/widgets/TGrayDialog.h"

class QLineEdit;

// The base of the dialogs that ask for a folder's name: a field of at most
// 20 characters in a group box, with OK, Cancel and Help. Each character
// typed is kept only as far as the DOS character set of the folder files'
// names holds it.
class TFolderNameDlg : public TGrayDialog
{
    Q_OBJECT

public:
    QLineEdit& NameField() const { return *nameField; }

protected:
    TFolderNameDlg(QWidget* parent, const char* templateName, const char* caption,
                   const char* groupText, uint32_t helpContext);

private:
    void KeepTheCharacterSet(const QString& text);

    QLineEdit* nameField;
};
