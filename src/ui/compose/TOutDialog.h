#pragma once

#include "core/strings/String.h"
#include "ui/widgets/TGrayDialog.h"

#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TAttachment;
class TExtListBox;
class TOutMsg;

// Control ids of the compose windows.
namespace ComposeId {
constexpr int SubjectLabel = 1210;
constexpr int Subject = 1211;
constexpr int Recipient = 1212;
constexpr int Cc = 1213;
constexpr int Newsgroups = 1214;
constexpr int Keywords = 1215;
constexpr int Expires = 1216;
constexpr int Options = 1217;
constexpr int Send8Bit = 1218;
constexpr int WantReceipt = 1219;
constexpr int Sign = 1220;
constexpr int Encrypt = 1221;
constexpr int Hold = 1223;
constexpr int Send = 1224;
constexpr int Body = 1226;
constexpr int ExpiresLabel = 1227;
constexpr int AttachmentsLabel = 1230;
constexpr int Attachments = 1231;
constexpr int Add = 1232;
constexpr int Remove = 1233;
} // namespace ComposeId

// The base of the Send and Post windows: a modeless window over one
// outgoing message, which it owns and destroys with itself. It shows the
// subject, the body and the attachments, sends (Send), holds a draft (Hold)
// or gives up (Cancel, asking first when the body was edited), attaches
// files chosen or dropped, and enables Send and Hold as the fields allow.
// While one is open the main window opens no other (composeOpen).
class TOutDialog : public TGrayDialog
{
    Q_OBJECT

public:
    ~TOutDialog() override;

    // The compose window that is open, or null.
    static TOutDialog* Current();

    // Fills the controls from the message; the derived windows add theirs.
    virtual void SetupWindow();
    void Command(int id) override;

    // Whether the fields make a message that can be sent or held.
    virtual bool CanSend();
    virtual bool CanHold();
    // Hands the fields to the message: the body, wrapped where the window wraps it.
    virtual void TransferToMessage();
    // Hold enabled exactly when CanHold, Send exactly when CanSend.
    void UpdateSendButtons();

    TOutMsg& Message() const { return *message; }
    QLineEdit& SubjectField() const { return *subjectField; }
    QPlainTextEdit& BodyField() const { return *bodyField; }
    TExtListBox& AttachmentList() const { return *attachmentList; }

    // Appends a file as an attachment (not deleted when done) and lists it.
    void AttachFile(const SubString& path, const SubString& description);

    // Anything typed, chosen or attached since the window opened.
    bool IsChanged() const;
    // The program is quitting: a changed message asks whether the user
    // really does not want to send it (No keeps the window and the program)
    // and offers to hold it as a draft. True when the window has closed.
    bool CloseForQuit();

protected:
    TOutDialog(QWidget* parent, const TDialogTemplate& dialogTemplate,
               std::unique_ptr<TOutMsg> message);

    const THelpTable& HelpTable() const override;
    // The window ends after Hold or Send (ok) or Cancel.
    virtual void Closing(bool ok);
    // Registers the anchors shared by both windows; the derived ones add theirs.
    void AnchorControls();
    // Shows header text decoded in the field, in the font of its first encoded
    // word's charset, which charsetField takes.
    void ShowDecoded(const SubString& value, String& charsetField, QLineEdit& field);

    // The fields other than the body as one text, to tell a change.
    virtual QString FieldsState() const;
    // Takes the fields as they are once the window is set up.
    void RememberFields();

    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    std::unique_ptr<TOutMsg> message;

private:
    void ListAttachment(const TAttachment& attachment);
    // Puts the caret at the start of the message's caret line.
    void PlaceCaret();
    void HoldDraft();
    void SendMessage();
    void CancelWindow();
    // Asks whether the user really does not want to send the message.
    bool ConfirmNotSending();
    void AddAttachment();
    void RemoveAttachment();
    void CloseWindow(int result);

    QLineEdit* subjectField;
    QPlainTextEdit* bodyField;
    TExtListBox* attachmentList;
    QPushButton* holdButton;
    QPushButton* sendButton;
    QPushButton* removeButton;
    QString fieldsAtSetup;
};

// The text of a body field as the message takes it: its lines as the field
// lays them out, each ended by CR LF where the user ended it or where the
// field wrapped it; the blank at a wrap goes with the wrap. A quoted line
// that wraps carries its quote prefix on every line it becomes.
std::string WrappedBodyText(const QPlainTextEdit& field);
// The quote marks a quoted line begins with, as "> " or "> > "; empty for
// a line that is no quote.
QString QuotePrefix(const QString& line);
