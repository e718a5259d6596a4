/*
 * Implements the prompter on Qt: message boxes, file and pass-phrase questions, the wait cursor,
 * beeps and event yielding. A style's bits choose a box's icon, buttons and default button, and
 * the pressed Qt button maps back to a program id through the same Buttons table. File questions
 * belong to the modal dialog, else the active window, else the main window, and they write the
 * chosen file back into the question only when the dialog is accepted.
 */
#include "ui/application/TQtPrompter.h"

#include "core/texts/Language.h"
#include "ui/dialogs/TPassPhraseDlg.h"
#include "ui/main/MainWindowHandle.h"
#include "ui/viewer/MessageViewer.h"
#include "ui/widgets/QtText.h"
#include "ui/widgets/TGrayDialog.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

namespace {

constexpr int FatalCaption = 4011;

QMessageBox::Icon IconOf(unsigned style)
{
    // Only the icon bits count; an unknown or absent icon shows none.
    switch (style & Mb::IconMask) {
    case Mb::IconError:
        return QMessageBox::Critical;
    case Mb::IconQuestion:
        return QMessageBox::Question;
    case Mb::IconWarning:
        return QMessageBox::Warning;
    case Mb::IconInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

struct TButtonMapping
{
    QMessageBox::StandardButton qt;
    int id;
};

constexpr TButtonMapping Buttons[] = {
    {QMessageBox::Ok, Id::Ok},         {QMessageBox::Cancel, Id::Cancel},
    {QMessageBox::Abort, Id::Abort},   {QMessageBox::Retry, Id::Retry},
    {QMessageBox::Ignore, Id::Ignore}, {QMessageBox::Yes, Id::Yes},
    {QMessageBox::No, Id::No},
};

QMessageBox::StandardButton QtButtonOf(int id)
{
    for (const auto& b : Buttons) {
        if (b.id == id)
            return b.qt;
    }
    // Ids missing from the table fall back to Ok.
    return QMessageBox::Ok;
}

QMessageBox::StandardButtons ButtonsOf(unsigned style)
{
    // Any other button bits give a lone Ok button.
    switch (style & Mb::ButtonMask) {
    case Mb::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Mb::AbortRetryIgnore:
        return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case Mb::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Mb::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Mb::RetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    default:
        return QMessageBox::Ok;
    }
}

// "Text files (*.txt)\0*.txt\0" becomes "Text files (*.txt);;..." with the patterns Qt wants.
QString QtFilterOf(const String& filter)
{
    QStringList parts;
    unsigned start = 0;
    QString description;
    // Pieces alternate: a description, then its pattern list. Example: "Text files
    // (*.txt)\0*.txt;*.log\0" gives "Text files (*.txt *.log)". Only NUL-terminated pieces count,
    // so a last description with no pattern after it is dropped.
    for (unsigned i = 0; i < filter.Length(); ++i) {
        if (filter[i] != '\0')
            continue;
        const QString piece = ToQString(filter.Mid(start, i - start));
        if (description.isEmpty()) {
            description = piece;
        } else {
            // The description's own bracketed patterns are replaced by the real ones, with
            // semicolons turned into the spaces Qt separates patterns with.
            parts << description.section(QLatin1Char('('), 0, 0).trimmed() + QStringLiteral(" (") +
                         QString(piece).replace(QLatin1Char(';'), QLatin1Char(' ')) +
                         QStringLiteral(")");
            description.clear();
        }
        start = i + 1;
    }
    return parts.join(QStringLiteral(";;"));
}

// The window a question comes from: the modal dialog or the active window, else the main window.
QWidget* QuestionOwner()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    return MainWindowHandle();
}

// A dialog that set a help context for file dialogs gets one with a Help button.
void PrepareHelp(QFileDialog& dialog, QWidget* owner)
{
    const TGrayDialog* helper = HelpOwnerOf(owner);
    // Without a help context the native dialog stays; Qt's own dialog is forced only when
    // OfferCommonDialogHelp is going to work on it.
    if (!helper || helper->CommonDialogHelpContext() == 0)
        return;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    OfferCommonDialogHelp(dialog, owner);
}

QString StartPath(const TFileQuestion& question)
{
    // With no directory, the file name alone is the start path, relative or full as given.
    if (question.directory.IsEmpty())
        return ToQString(question.fileName);
    return ToQString(question.directory) + QLatin1Char('/') + ToQString(question.fileName);
}

} // namespace

int TQtPrompter::MessageBox(const String& text, const String& caption, unsigned style)
{
    QMessageBox box(IconOf(style), ToQString(caption), ToQString(text), ButtonsOf(style),
                    MainWindowHandle());
    // DefaultButtonOf picks the program id, and QtButtonOf turns it into Qt's button.
    box.setDefaultButton(QtButtonOf(DefaultButtonOf(style)));
    const int pressed = box.exec();
    // exec returns the pressed standard button; one not in the table counts as Cancel.
    for (const auto& b : Buttons) {
        if (b.qt == pressed)
            return b.id;
    }
    return Id::Cancel;
}

void TQtPrompter::ShowFatal(const char* text)
{
    // The caption is the text numbered FatalCaption; the box's parent is the main window, which
    // can still be null at this point.
    QMessageBox::critical(MainWindowHandle(), ToQString(LoadText(FatalCaption)), ToQString(text));
}

bool TQtPrompter::AskOpenFileName(TFileQuestion& question)
{
    QWidget* owner = QuestionOwner();
    QFileDialog dialog(owner, ToQString(question.title), StartPath(question),
                       QtFilterOf(question.filter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    PrepareHelp(dialog, owner);
    // A rejected dialog or an empty selection leaves the question untouched.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    // fileName gets the Ansi form of the selected full path, and chosenPath gets its UTF-8 bytes.
    question.fileName = FromQString(dialog.selectedFiles().constFirst());
    question.chosenPath = QStringToUtf8(dialog.selectedFiles().constFirst());
    return true;
}

bool TQtPrompter::AskSaveFileName(TFileQuestion& question)
{
    QWidget* owner = QuestionOwner();
    QFileDialog dialog(owner, ToQString(question.title), StartPath(question),
                       QtFilterOf(question.filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    PrepareHelp(dialog, owner);
    // Without an extension, Qt adds no suffix to a name the user types.
    if (!question.extension.IsEmpty())
        dialog.setDefaultSuffix(ToQString(question.extension));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    question.fileName = FromQString(dialog.selectedFiles().constFirst());
    question.chosenPath = QStringToUtf8(dialog.selectedFiles().constFirst());
    return true;
}

bool TQtPrompter::AskPassPhrase(String& passPhrase)
{
    return RunPassPhraseDlg(QuestionOwner(), passPhrase);
}

void TQtPrompter::SetWaitCursor(bool wait)
{
    // Checking the stored state keeps override-cursor pushes and pops paired: repeated
    // SetWaitCursor(true) calls push only once.
    if (wait == waitCursorShown)
        return;
    waitCursorShown = wait;
    if (wait)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void TQtPrompter::Beep()
{
    QApplication::beep();
}

void TQtPrompter::OpenViewer(TViewable& entity)
{
    OpenViewerWhenIdle(entity);
}

void TQtPrompter::YieldToOthers()
{
    // User input is left out, so clicks and keys cannot start new actions while a long task
    // yields; they wait in the queue.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
