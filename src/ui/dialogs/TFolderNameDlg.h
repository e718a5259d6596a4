#pragma once

#include "ui/widgets/TGrayDialog.h"

class QLineEdit;

// The base of the dialogs that ask for a folder's name: a field in a group
// box, with OK, Cancel and Help. Each character typed is kept only as far as
// the DOS character set of the folder files' names holds it; a name longer
// than 20 characters is refused on OK with the reason, never cut.
class TFolderNameDlg : public TGrayDialog
{
    Q_OBJECT

public:
    static constexpr int MaxFolderName = 20;

    QLineEdit& NameField() const { return *nameField; }

    // OK with a name that is too long says so and keeps the dialog open.
    void Command(int id) override;

protected:
    TFolderNameDlg(QWidget* parent, const char* templateName, const char* caption,
                   const char* groupText, uint32_t helpContext);

private:
    void KeepTheCharacterSet(const QString& text);

    QLineEdit* nameField;
};
