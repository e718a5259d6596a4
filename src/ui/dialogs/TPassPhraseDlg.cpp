/*
 * Asks for a pass phrase in a password field of at most 79 characters, refuses an empty one on OK,
 * and hands the text out as UTF-8 bytes. RunPassPhraseDlg takes the text only after OK and before
 * the dialog is destroyed. TakePassPhrase overwrites its temporary copies and clears the field,
 * and the destructor clears it again.
 */
#include "ui/dialogs/TPassPhraseDlg.h"

#include "core/diagnostics/MessageBoxes.h"

#include <QByteArray>
#include <QLineEdit>

namespace {

constexpr int EmptyPassPhraseText = 4605;
constexpr int InputErrorCaption = 4608;

const TDialogControl PassPhraseControls[] = {
    {TControlKind::Static, -1, "Enter your secret pass phrase:", 8, 8, 164, 8},
    {TControlKind::Edit, TPassPhraseDlg::PassPhraseId, "", 8, 20, 164, 12, ControlStyle::Password},
    {TControlKind::DefaultButton, Cm::Ok, "&OK", 38, 40, 48, 14},
    {TControlKind::Button, Cm::Cancel, "&Cancel", 94, 40, 48, 14},
};

const TDialogTemplate PassPhraseTemplate{"Vormel_PassPhrase", "Enter Pass Phrase", 180, 62,
                                         PassPhraseControls};

} // namespace

TPassPhraseDlg::TPassPhraseDlg(QWidget* parent)
    : TGrayDialog(parent, PassPhraseTemplate), edit(Control<QLineEdit>(PassPhraseId))
{
    edit->setMaxLength(MaxLength);
    edit->setFocus();
}

TPassPhraseDlg::~TPassPhraseDlg()
{
    // This also clears the field when TakePassPhrase never ran, as after Cancel.
    edit->clear();
}

void TPassPhraseDlg::Command(int id)
{
    if (id == Cm::Ok && edit->text().isEmpty()) {
        ErrorBox(EmptyPassPhraseText, InputErrorCaption);
        edit->setFocus();
        return;
    }
    TGrayDialog::Command(id);
}

void TPassPhraseDlg::TakePassPhrase(String& passPhrase)
{
    QString text = edit->text();
    QByteArray bytes = text.toUtf8();
    // The length is the UTF-8 byte count, not the character count: a phrase of two é characters
    // gives four bytes.
    passPhrase.Assign(unsigned(bytes.size()), bytes.constData());
    // The copies Qt made go as soon as they are no longer needed.
    bytes.fill('\0');
    text.fill(QChar(u' '));
    // The field is emptied so the text typed is not left in the widget after it has been handed
    // out.
    edit->clear();
}

bool RunPassPhraseDlg(QWidget* owner, String& passPhrase)
{
    TPassPhraseDlg dialog(owner);
    if (dialog.exec() != Cm::Ok)
        return false;
    dialog.TakePassPhrase(passPhrase);
    return true;
}
