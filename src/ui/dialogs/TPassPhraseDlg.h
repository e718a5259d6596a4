#pragma once

#include "core/strings/String.h"
#include "ui/widgets/TGrayDialog.h"

class QLineEdit;

// The pass phrase dialog (dialog 10, "Vormel_PassPhrase"): one hidden-text
// field that must not be left empty. What was typed leaves it as UTF-8
// bytes, the form GnuPG takes a pass phrase in.
class TPassPhraseDlg : public TGrayDialog
{
    Q_OBJECT

public:
    static constexpr int PassPhraseId = 1403;
    static constexpr int MaxLength = 79;

    explicit TPassPhraseDlg(QWidget* parent);
    ~TPassPhraseDlg() override;

    // OK with an empty field shows the input error and keeps the dialog open.
    void Command(int id) override;

    // Moves the text typed into passPhrase and clears the field.
    void TakePassPhrase(String& passPhrase);

private:
    QLineEdit* edit;
};

// Runs the dialog modally over owner; true with the pass phrase on OK.
bool RunPassPhraseDlg(QWidget* owner, String& passPhrase);
