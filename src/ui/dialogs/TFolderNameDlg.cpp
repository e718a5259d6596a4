/*
 * Builds a folder-name dialog from a five-control template made for each dialog. Command refuses
 * OK while the name is over the length limit. Every edit is rewritten through the program's String
 * conversion. The template is a temporary inside the base-class initializer, so it lasts only
 * through the TGrayDialog constructor call. The edit control is then looked up by its id.
 */
#include "ui/dialogs/TFolderNameDlg.h"

#include "core/diagnostics/MessageBoxes.h"
#include "core/prompter/TPrompter.h"
#include "ui/widgets/QtText.h"

#include <QLineEdit>
#include <array>

namespace {

constexpr int NameId = 1510;
constexpr int NameTooLongText = 4861;

// The template of a folder-name dialog; it points into itself, so it is
// never copied.
struct TFolderNameTemplate
{
    TFolderNameTemplate(const char* name, const char* caption, const char* groupText)
        : controls{{
              {TControlKind::GroupBox, -1, groupText, 6, 4, 112, 32},
              {TControlKind::Edit, NameId, "", 12, 17, 100, 12},
              {TControlKind::DefaultButton, Cm::Ok, "&OK", 126, 6, 48, 14},
              {TControlKind::Button, Cm::Cancel, "&Cancel", 126, 24, 48, 14},
              {TControlKind::Button, Cm::Help, "&Help", 126, 42, 48, 14},
          }},
          dialogTemplate{name, caption, 180, 62, controls}
    {
    }
    TFolderNameTemplate(const TFolderNameTemplate&) = delete;
    TFolderNameTemplate& operator=(const TFolderNameTemplate&) = delete;

    // This must stay declared before dialogTemplate. Members are built in declaration order, and
    // dialogTemplate is given this array when it is built.
    std::array<TDialogControl, 5> controls;
    TDialogTemplate dialogTemplate;
};

} // namespace

TFolderNameDlg::TFolderNameDlg(QWidget* parent, const char* templateName, const char* caption,
                               const char* groupText, uint32_t helpContext)
    : TGrayDialog(parent, TFolderNameTemplate(templateName, caption, groupText).dialogTemplate),
      nameField(Control<QLineEdit>(NameId))
{
    SetHelpContext(helpContext);
    // setText does not emit textEdited, as it does textChanged, so the rewrite in
    // KeepTheCharacterSet does not set off another call of itself.
    connect(nameField, &QLineEdit::textEdited, this, &TFolderNameDlg::KeepTheCharacterSet);
    nameField->setFocus();
}

void TFolderNameDlg::Command(int id)
{
    // size() counts UTF-16 units of the already rewritten text. With 21 of them, the message names
    // the limit 20 and focus returns to the field, while the dialog stays open.
    if (id == Cm::Ok && nameField->text().size() > MaxFolderName) {
        ThePrompter().MessageBox(FormatText(NameTooLongText, {String::Format("%d", MaxFolderName)}),
                                 FromQString(windowTitle()), Mb::IconError | Mb::Ok);
        nameField->setFocus();
        return;
    }
    // Every other command, and OK with a short enough name, goes to the base dialog unchanged.
    TGrayDialog::Command(id);
}

// The names become file names through the program's own character set.
void TFolderNameDlg::KeepTheCharacterSet(const QString& text)
{
    const QString converted = ToQString(FromQString(text));
    // Text that survives the round trip unchanged returns early, so the field is only reset when
    // the conversion altered something.
    if (converted == text)
        return;
    const int cursor = nameField->cursorPosition();
    nameField->setText(converted);
    // The converted text can differ in length, so the old cursor position is clamped to its end.
    nameField->setCursorPosition(std::min(cursor, int(converted.size())));
}
