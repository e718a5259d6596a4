/*
 * Runs the part shared by the Send and Post windows over one owned outgoing message. SetupWindow
 * loads the caption, the body and the attachment rows from the message. The buttons reach Command,
 * which holds, sends, cancels, adds or removes. Hold and Send first call TransferToMessage and
 * close only when the message was handed over. A change is detected from the body document's
 * modified flag plus a text snapshot of the other fields taken by RememberFields. The attachment
 * rows and the message's attachment list are kept in the same order, so a row index is also a list
 * index.
 */
#include "ui/compose/TOutDialog.h"

#include "compose/message/TOutMsg.h"
#include "compose/submission/MailSubmission.h"
#include "compose/submission/SendChecks.h"
#include "core/diagnostics/MessageBoxes.h"
#include "core/prompter/TPrompter.h"
#include "core/strings/Ansi.h"
#include "core/texts/Language.h"
#include "mime/codecs/EncodedWords.h"
#include "platform/files/FileSystem.h"
#include "ui/main/TFoldersWnd.h"
#include "ui/widgets/FileQuestion.h"
#include "ui/widgets/QtText.h"
#include "ui/widgets/TExtListBox.h"
#include "ui/widgets/TFontCache.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QUrl>
#include <array>

namespace {

constexpr int SendCaption = 4190;
constexpr int NotSendingQuestion = 4191;
constexpr int HoldQuestion = 4163;
constexpr int AttachFileTitle = 4199;
constexpr int AttachFileFilter = 4189;
constexpr int AttachFileHelp = 701;
constexpr int MaxSubject = 254;

// The most recently constructed window; the destructor clears it only when it still points to that
// window.
TOutDialog* current = nullptr;

void AppendLine(std::string& text, const QString& line)
{
    // Each line is stored as UTF-8 bytes; the size is cast because QByteArray reports a signed
    // size.
    const QByteArray bytes = line.toUtf8();
    text.append(bytes.constData(), size_t(bytes.size()));
}

} // namespace

TOutDialog::TOutDialog(QWidget* parent, const TDialogTemplate& dialogTemplate,
                       std::unique_ptr<TOutMsg> outMessage)
    : TGrayDialog(parent, dialogTemplate), message(std::move(outMessage)),
      subjectField(Control<QLineEdit>(ComposeId::Subject)),
      bodyField(Control<QPlainTextEdit>(ComposeId::Body)),
      attachmentList(Control<TExtListBox>(ComposeId::Attachments)),
      holdButton(Control<QPushButton>(ComposeId::Hold)),
      sendButton(Control<QPushButton>(ComposeId::Send)),
      removeButton(Control<QPushButton>(ComposeId::Remove))
{
    // The window deletes itself after done(), and with it the message it owns through the
    // unique_ptr.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setSizeGripEnabled(true);
    // The template's size is the smallest size the user can shrink the window to.
    setMinimumSize(size());
    current = this;
    subjectField->setMaxLength(MaxSubject);
    bodyField->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Tab types a tab character in the body instead of moving the focus.
    bodyField->setTabChangesFocus(false);
    // Enter belongs to the body; no button sends by itself.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(false);
    connect(subjectField, &QLineEdit::textChanged, this, &TOutDialog::UpdateSendButtons);
    connect(bodyField, &QPlainTextEdit::textChanged, this, &TOutDialog::UpdateSendButtons);
    // Remove is enabled only while an attachment row is selected.
    connect(attachmentList, &QListWidget::itemSelectionChanged, this,
            [this] { removeButton->setEnabled(attachmentList->SelectedIndex() >= 0); });
}

TOutDialog::~TOutDialog()
{
    // The controls still signal while the base classes take them down (a box
    // losing the focus); the window's handlers must not run by then.
    for (QObject* control : findChildren<QObject*>())
        control->disconnect(this);
    // A newer window that became current is left current.
    if (current == this)
        current = nullptr;
    // Undoes SetupWindow's SetComposeOpen(true), so the main window may open a compose window
    // again.
    if (TFoldersWnd* main = TFoldersWnd::Instance())
        main->SetComposeOpen(false);
}

TOutDialog* TOutDialog::Current()
{
    return current;
}

void TOutDialog::AnchorControls()
{
    using namespace ComposeId;
    TScaling& scaling = Scaling();
    scaling.Anchor(subjectField, 0, 0, 1000, 0);
    scaling.Anchor(bodyField, 0, 0, 1000, 1000);
    for (int id : {Hold, Send, Cm::Cancel})
        scaling.Anchor(Control<QWidget>(id), 1000, 0, 1000, 0);
    scaling.Anchor(Control<QWidget>(AttachmentsLabel), 0, 1000, 0, 1000);
    scaling.Anchor(attachmentList, 0, 1000, 1000, 1000);
    for (int id : {Add, Remove})
        scaling.Anchor(Control<QWidget>(id), 1000, 1000, 1000, 1000);
}

void TOutDialog::SetupWindow()
{
    // Anchors the shared controls; derived SetupWindow overrides call this first and then anchor
    // their own controls.
    AnchorControls();
    setWindowTitle(ToQString(message->GetCaption()));
    if (TFoldersWnd* main = TFoldersWnd::Instance())
        main->SetComposeOpen(true);
    const std::string& text = message->GetBodyText();
    // The message body is UTF-8 with CR LF line ends; the field keeps LF only, and WrappedBodyText
    // puts CR LF back.
    QString body = QString::fromUtf8(text.data(), qsizetype(text.size()));
    body.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    bodyField->setPlainText(body);
    // setPlainText marks the document modified; clearing the flag keeps IsChanged false until the
    // user edits.
    bodyField->document()->setModified(false);
    PlaceCaret();
    UpdateSendButtons();
    // Rows are listed in the message's order, which sets up the row-to-attachment index match that
    // RemoveAttachment relies on.
    for (const TAttachment* attachment : message->attachments)
        ListAttachment(*attachment);
    setAcceptDrops(true);
}

void TOutDialog::PlaceCaret()
{
    // A caretLine past the last block gives an invalid block, and then the caret is not moved.
    const QTextBlock line = bodyField->document()->findBlockByNumber(int(message->caretLine));
    if (line.isValid())
        bodyField->setTextCursor(QTextCursor(line));
}

void TOutDialog::ShowDecoded(const SubString& value, String& charsetField, QLineEdit& field)
{
    String text;
    // DecodeHeaderText sets charsetField, which then picks the field's font and converts the
    // decoded text for display.
    DecodeHeaderText(value, text, charsetField);
    SetWindowCharset(field, TheFontCache(), charsetField);
    field.setText(ToQString(text, charsetField));
}

void TOutDialog::ListAttachment(const TAttachment& attachment)
{
    // Attached messages and attached files are told apart only by this cast; any other kind is
    // labelled as a file.
    const bool isMessage = dynamic_cast<const TAttachedMessage*>(&attachment) != nullptr;
    attachmentList->AddText((isMessage ? QStringLiteral("Message: ") : QStringLiteral("File: ")) +
                            Utf8ToQString(attachment.description));
}

bool TOutDialog::CanSend()
{
    // Example: subject "Hi" with an empty body and no attachments gives false; an empty subject
    // with one attachment gives true.
    return (!subjectField->text().isEmpty() && !bodyField->document()->isEmpty()) ||
           !message->attachments.IsEmpty();
}

bool TOutDialog::CanHold()
{
    // The base allows holding whatever the fields hold; TPostDialog narrows this to a valid expiry
    // date.
    return true;
}

void TOutDialog::UpdateSendButtons()
{
    holdButton->setEnabled(CanHold());
    sendButton->setEnabled(CanSend());
}

void TOutDialog::TransferToMessage()
{
    // Derived windows call this first and then copy their own fields into the message.
    message->SetBody(WrappedBodyText(*bodyField));
}

QString QuotePrefix(const QString& line)
{
    if (!line.startsWith(QLatin1Char('>')))
        return QString();
    int end = 0;
    // Example: ">>  x" stops at 4, so ">>  " trimmed to ">>" plus a blank gives ">> "; "> > x"
    // gives "> > ".
    while (end < line.size() && (line[end] == QLatin1Char('>') || line[end] == QLatin1Char(' ')))
        ++end;
    return line.left(end).trimmed() + QLatin1Char(' ');
}

std::string WrappedBodyText(const QPlainTextEdit& field)
{
    QTextDocument* document = field.document();
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(document->documentLayout());
    std::string text;
    // Each block is one line the user ended; CR LF goes between blocks, and none follows the last
    // block.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block != document->begin())
            text += "\r\n";
        // QPlainTextDocumentLayout lays blocks out lazily; without this, blocks never shown would
        // report no lines and would not be wrapped.
        if (layout)
            layout->ensureBlockLayout(block);
        const QString line = block.text();
        const QTextLayout* lines = block.layout();
        const int count = lines ? lines->lineCount() : 0;
        // An unwrapped block, or one without a layout, is written as it stands.
        if (count <= 1) {
            AppendLine(text, line);
            continue;
        }
        const QString prefix = QuotePrefix(line);
        // Example: the block "> > aaa bbb" laid out as "> > aaa " and "bbb" gives "> > aaa", CR
        // LF, "> > bbb".
        for (int i = 0; i < count; ++i) {
            const QTextLine piece = lines->lineAt(i);
            QString part = line.mid(piece.textStart(), piece.textLength());
            if (i + 1 < count) {
                // Blanks at the end of every piece but the last are dropped, so the blank at a
                // wrap goes with the line break; the last piece keeps its trailing blanks.
                while (part.endsWith(' ') || part.endsWith('\t'))
                    part.chop(1);
            }
            // Later pieces of a quoted block are trimmed and re-prefixed, so each output line
            // starts as a quote.
            if (i > 0 && !prefix.isEmpty())
                part = prefix + part.trimmed();
            AppendLine(text, part);
            if (i + 1 < count)
                text += "\r\n";
        }
    }
    return text;
}

void TOutDialog::Command(int id)
{
    switch (id) {
    case ComposeId::Hold:
        HoldDraft();
        break;
    case ComposeId::Send:
        SendMessage();
        break;
    case Cm::Cancel:
        CancelWindow();
        break;
    case ComposeId::Add:
        AddAttachment();
        break;
    case ComposeId::Remove:
        RemoveAttachment();
        break;
    default:
        // Ids not handled here go to the gray dialog.
        TGrayDialog::Command(id);
        break;
    }
}

void TOutDialog::HoldDraft()
{
    if (!CanHold())
        return;
    TransferToMessage();
    String path;
    // Any result other than HandedOver leaves the window and its fields open.
    if (::HoldDraft(*message, path) == SendResult::HandedOver)
        CloseWindow(Cm::Ok);
}

void TOutDialog::SendMessage()
{
    if (!CanSend())
        return;
    TransferToMessage();
    // CheckBeforeSending runs after the transfer, so it sees the message as it will be sent; a
    // false answer keeps the window open.
    if (!CheckBeforeSending(*message))
        return;
    if (message->Send() == SendResult::HandedOver)
        CloseWindow(Cm::Ok);
}

void TOutDialog::CancelWindow()
{
    // Unchanged windows close without asking.
    if (IsChanged() && !ConfirmNotSending())
        return;
    CloseWindow(Cm::Cancel);
}

bool TOutDialog::ConfirmNotSending()
{
    // No is the default button; only an explicit Yes counts as consent.
    return PlainBox(NotSendingQuestion, SendCaption,
                    Mb::YesNo | Mb::IconError | Mb::DefaultButton2) == Id::Yes;
}

QString TOutDialog::FieldsState() const
{
    // Example: subject "Hi" with two attachments gives "Hi\nFile: a\nFile: b"; derived windows
    // append their own fields.
    QString state = subjectField->text();
    for (int row = 0; row < attachmentList->count(); ++row)
        state += QLatin1Char('\n') + attachmentList->item(row)->text();
    return state;
}

void TOutDialog::RememberFields()
{
    fieldsAtSetup = FieldsState();
}

bool TOutDialog::IsChanged() const
{
    // Before RememberFields runs, fieldsAtSetup is empty, so any non-empty subject counts as a
    // change.
    return bodyField->document()->isModified() || FieldsState() != fieldsAtSetup;
}

bool TOutDialog::CloseForQuit()
{
    if (!IsChanged()) {
        CloseWindow(Cm::Cancel);
        return true;
    }
    // Brings this window to the front so the user sees which message the questions concern.
    raise();
    activateWindow();
    // No at the first question returns false, which keeps both the window and the program.
    if (!ConfirmNotSending())
        return false;
    if (AskBox(HoldQuestion, SendCaption, Mb::YesNo) == Id::Yes) {
        // A draft that cannot be held or is not handed over also keeps the program from quitting.
        if (!CanHold())
            return false;
        TransferToMessage();
        String path;
        if (::HoldDraft(*message, path) != SendResult::HandedOver)
            return false;
        CloseWindow(Cm::Ok);
        return true;
    }
    CloseWindow(Cm::Cancel);
    return true;
}

void TOutDialog::CloseWindow(int result)
{
    // Moves the focus off the field that holds it, so that field's focus-out handling runs while
    // the window is still whole.
    if (QWidget* cancel = Control<QWidget>(Cm::Cancel))
        cancel->setFocus();
    // Runs the derived hook before done() ends the window.
    Closing(result == Cm::Ok);
    done(result);
}

void TOutDialog::Closing(bool) {}

void TOutDialog::AddAttachment()
{
    TFileQuestion question;
    question.title = LoadText(AttachFileTitle);
    question.filter = LoadText(AttachFileFilter);
    // The description shown is the chosen file's base name.
    if (AskFileName(*this, question, TFileQuestionKind::Open, AttachFileHelp))
        AttachFile(ChosenPath(question), BaseName(ChosenPath(question)));
}

void TOutDialog::AttachFile(const SubString& path, const SubString& description)
{
    // A path that CanAttach refuses adds nothing.
    if (!TAttachedFile::CanAttach(path))
        return;
    auto* attachment = new TAttachedFile(path, false);
    attachment->description = description;
    // The attachment goes to the tail of both the message's list and the row list, which keeps the
    // two in the same order.
    message->attachments.AddTail(attachment);
    ListAttachment(*attachment);
    UpdateSendButtons();
}

void TOutDialog::RemoveAttachment()
{
    const int row = attachmentList->SelectedIndex();
    if (row < 0)
        return;
    // The row and the same-index attachment are removed together, so the lists stay matched.
    delete attachmentList->takeItem(row);
    message->attachments.Remove(message->attachments.ItemAt(uint32_t(row)));
    // The selection is gone, so Remove is disabled until another row is selected.
    removeButton->setEnabled(false);
    UpdateSendButtons();
}

void TOutDialog::dragEnterEvent(QDragEnterEvent* event)
{
    // Only drags that carry URLs are accepted; any other drag is refused and no drop follows.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

// Each local file dropped becomes an attachment named by its file name.
void TOutDialog::dropEvent(QDropEvent* event)
{
    for (const QUrl& url : event->mimeData()->urls()) {
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        // The path is passed in the local file name encoding, while the description stays UTF-8
        // text.
        const QByteArray bytes = QFile::encodeName(path);
        AttachFile(SubString(bytes.constData(), unsigned(bytes.size())),
                   QStringToUtf8(QFileInfo(path).fileName()));
    }
    // The drop is accepted even when no URL was a local file or none could be attached.
    event->acceptProposedAction();
}

namespace {

const std::array<THelpEntry, 0> NoEntries{};

} // namespace

const THelpTable& TOutDialog::HelpTable() const
{
    // Built once and chained to the gray dialog's table; the base window adds no entries of its
    // own.
    static const THelpTable table{&grayDialogHelpTable, NoEntries};
    return table;
}
