/*
 * Builds the Send window from a control template and adds two address boxes created in code, then
 * moves a mail message between the window and its fields. SetupWindow, after the base, fills both
 * boxes from the address book, shows the decoded subject and addresses, and sets the option boxes
 * from the message, the saved settings and PGP availability. It ends by taking the field snapshot.
 * Choosing an address entry, or leaving an address box, updates Send and the Encrypt box.
 * TransferToMessage writes the fields back, and Closing saves the 8-bit and Authenticate choices
 * only after Send or Hold.
 */
#include "ui/compose/TSendDialog.h"

#include "compose/addresses/TAddressBook.h"
#include "compose/message/TOutMsg.h"
#include "mime/codecs/EncodedWords.h"
#include "pgp/TPGP.h"
#include "ui/compose/TAddressComboBox.h"
#include "ui/widgets/ComboBoxExtent.h"
#include "ui/widgets/QtText.h"
#include "uupc/config/UupcConfiguration.h"
#include "uupc/settings/Settings.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <array>

namespace {

using namespace ComposeId;

// Texts without an id of their own; these find them.
constexpr int RecipientLabel = 1234;
constexpr int CcLabel = 1235;
constexpr int SubjectText = 1236;

constexpr char SettingsSection[] = "Settings";
constexpr char Send8BitKey[] = "Send as 8Bit";
constexpr char AuthenticateKey[] = "Authenticate";
constexpr int AddressBoxHeight = 80; // dropped down

const TDialogControl SendControls[] = {
    {TControlKind::Static, RecipientLabel, "&Recipient:", 6, 8, 40, 8},
    {TControlKind::Static, CcLabel, "&CC:", 6, 24, 40, 8},
    {TControlKind::Static, SubjectText, "Su&bject:", 6, 40, 40, 8},
    {TControlKind::Edit, Subject, "", 48, 38, 194, 12},
    {TControlKind::Edit, Body, "", 6, 56, 236, 112, ControlStyle::MultiLine},
    {TControlKind::Button, Send, "&Send", 250, 6, 64, 14},
    {TControlKind::Button, Hold, "&Hold", 250, 23, 64, 14},
    {TControlKind::Button, Cm::Cancel, "Cancel", 250, 40, 64, 14},
    {TControlKind::GroupBox, Options, "Options", 250, 58, 64, 66},
    {TControlKind::CheckBox, Send8Bit, "Send as &8bit", 255, 70, 57, 10},
    {TControlKind::CheckBox, WantReceipt, "&Want receipt", 255, 83, 57, 10},
    {TControlKind::CheckBox, Sign, "&Authenticate", 255, 96, 57, 10},
    {TControlKind::CheckBox, Encrypt, "Encr&ypt", 255, 109, 57, 10},
    {TControlKind::Static, AttachmentsLabel, "A&ttachments:", 6, 174, 80, 8},
    {TControlKind::ListBox, Attachments, "", 6, 184, 236, 36},
    {TControlKind::Button, Add, "A&dd...", 250, 184, 64, 14},
    {TControlKind::Button, Remove, "Re&move", 250, 202, 64, 14, ControlStyle::Disabled},
};

const TDialogTemplate SendTemplate{"Vormel_SendMessage", "Send Message", 320, 226, SendControls};

constexpr uint32_t SendHelp = 400;
const std::array<THelpEntry, 14> SendHelpEntries{{
    {Subject, 401},
    {Recipient, 402},
    {Cc, 403},
    {Send8Bit, 404},
    {WantReceipt, 405},
    {Sign, 406},
    {Encrypt, 407},
    {Hold, SendHelp},
    {Send, SendHelp},
    {Cm::Cancel, SendHelp},
    {Body, 408},
    {Attachments, 409},
    {Add, 409},
    {Remove, 409},
}};

} // namespace

TSendDialog::TSendDialog(QWidget* parent, std::unique_ptr<TOutMsg> message)
    : TOutDialog(parent, SendTemplate, std::move(message)),
      recipientBox(new TAddressComboBox(this)), ccBox(new TAddressComboBox(this))
{
    SetHelpContext(SendHelp);
    PlaceAddressBoxes();
    // Only the recipient text changes what CanSend returns, so CC edits are not connected here.
    connect(recipientBox, &QComboBox::editTextChanged, this, &TSendDialog::UpdateSendButtons);
    connect(recipientBox, &TAddressComboBox::EntryChosen, this, [this](TAddressItem* entry) {
        // Each box passes its own charset field of the message, which the chosen entry then sets.
        EntryChosen(*recipientBox, Message().toCharset, entry);
    });
    connect(ccBox, &TAddressComboBox::EntryChosen, this,
            [this](TAddressItem* entry) { EntryChosen(*ccBox, Message().ccCharset, entry); });
    // Leaving either box rechecks whether every key is known.
    connect(recipientBox, &TAddressComboBox::FocusLost, this, &TSendDialog::CheckRecipientKeys);
    connect(ccBox, &TAddressComboBox::FocusLost, this, &TSendDialog::CheckRecipientKeys);
}

// The boxes are the program's own, so they are placed here, in the tab
// order after their labels.
void TSendDialog::PlaceAddressBoxes()
{
    PlaceControl(recipientBox, Recipient, 48, 6, 194, AddressBoxHeight);
    PlaceControl(ccBox, Cc, 48, 22, 194, AddressBoxHeight);
    for (TAddressComboBox* box : {recipientBox, ccBox}) {
        // PlaceControl used the dropped-down height; the closed box goes back to its natural
        // height, and those template units, converted by MapDialogRect, become the popup's height.
        box->setGeometry(box->x(), box->y(), box->width(), box->sizeHint().height());
        SetDroppedHeight(box, MapDialogRect(0, 0, 0, AddressBoxHeight).height());
    }
    Control<QLabel>(RecipientLabel)->setBuddy(recipientBox);
    Control<QLabel>(CcLabel)->setBuddy(ccBox);
    // Qt's default tab order follows creation order, which would put the boxes, created after the
    // template controls, last.
    QWidget* order[] = {recipientBox, ccBox, &SubjectField(), &BodyField()};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
}

QCheckBox& TSendDialog::CheckBox(int id) const
{
    return *Control<QCheckBox>(id);
}

void TSendDialog::SetupWindow()
{
    TOutDialog::SetupWindow();
    Scaling().Anchor(recipientBox, 0, 0, 1000, 0);
    Scaling().Anchor(ccBox, 0, 0, 1000, 0);
    for (int id : {Options, Send8Bit, WantReceipt, Sign, Encrypt})
        Scaling().Anchor(Control<QWidget>(id), 1000, 0, 1000, 0);
    TOutMsg& out = Message();
    TheAddressBook().FillCombo(*recipientBox);
    TheAddressBook().FillCombo(*ccBox);
    ShowDecoded(out.subject, out.subjectCharset, SubjectField());
    ShowDecodedAddresses(out.to, out.toCharset, *recipientBox);
    ShowDecodedAddresses(out.cc, out.ccCharset, *ccBox);
    // A forward cannot ask for a receipt; the box is disabled but still shows the message's value.
    if (out.GetKind() == OutKind::Forward)
        CheckBox(WantReceipt).setEnabled(false);
    CheckBox(WantReceipt).setChecked(out.wantReceipt);
    // Checked when either the message or the saved setting (default false) asks for 8-bit.
    CheckBox(Send8Bit).setChecked(out.send8Bit || ReadBool(SettingsSection, Send8BitKey, false));
    if (PgpOffered()) {
        OfferSigning();
        // Here only the recipient addresses decide whether Encrypt is checked and enabled;
        // CheckRecipientKeys later also counts the CC addresses.
        const bool known = TPGP::AllKeysKnown(recipientBox->EditText());
        CheckBox(Encrypt).setChecked(known);
        CheckBox(Encrypt).setEnabled(known);
    } else {
        CheckBox(Sign).setEnabled(false);
        CheckBox(Encrypt).setEnabled(false);
    }
    CheckBox(Send8Bit).setVisible(out.offer8Bit);
    UpdateSendButtons();
    RememberFields();
    if (recipientBox->currentText().isEmpty())
        recipientBox->setFocus();
    else if (SubjectField().text().isEmpty())
        SubjectField().setFocus();
    else
        BodyField().setFocus();
}

void TSendDialog::OfferSigning()
{
    const UupcConfiguration& configuration = TheUupcConfiguration();
    // The key is looked up for mailbox@domain; secretKey also decides whether Closing saves the
    // Authenticate choice.
    secretKey = TPGP::HasSecretKey(configuration.Mailbox() + "@" + configuration.Domain());
    // Sign is checked only with a secret key and a saved setting that is not false (default true).
    CheckBox(Sign).setChecked(secretKey && ReadBool(SettingsSection, AuthenticateKey, true));
}

QString TSendDialog::FieldsState() const
{
    // Both boxes' text is appended, so editing either counts as a change.
    return TOutDialog::FieldsState() + QLatin1Char('\n') + recipientBox->currentText() +
           QLatin1Char('\n') + ccBox->currentText();
}

void TSendDialog::ShowDecodedAddresses(const SubString& value, String& charsetField,
                                       TAddressComboBox& box)
{
    String text;
    DecodeAddressText(value, text, charsetField);
    // Sets the charset before the text, because SetEditText converts the text with the box's edit
    // charset.
    box.SetEditCharset(charsetField);
    box.SetEditText(text);
}

bool TSendDialog::PgpOffered() const
{
    return TPGP::IsAvailable() && Message().pgpAllowed;
}

bool TSendDialog::CanSend()
{
    // A recipient made only of blanks does not count.
    return TOutDialog::CanSend() && !recipientBox->currentText().trimmed().isEmpty();
}

void TSendDialog::TransferToMessage()
{
    TOutDialog::TransferToMessage();
    TOutMsg& out = Message();
    out.subject = QStringToUtf8(SubjectField().text());
    out.to = recipientBox->EditText();
    out.cc = ccBox->EditText();
    out.send8Bit = CheckBox(Send8Bit).isChecked();
    out.wantReceipt = CheckBox(WantReceipt).isChecked();
    out.sign = CheckBox(Sign).isChecked();
    // An Encrypt box that is checked but disabled leaves the message unencrypted.
    out.encrypt = CheckBox(Encrypt).isChecked() && CheckBox(Encrypt).isEnabled();
}

void TSendDialog::EntryChosen(TAddressBox& box, String& charsetField, TAddressItem* entry)
{
    TAddressBook::SelectEntry(*entry, box, charsetField);
    // The chosen entry changed the box's text, so Send may change too.
    UpdateSendButtons();
}

void TSendDialog::CheckRecipientKeys()
{
    if (PgpOffered())
        CheckBox(Encrypt).setEnabled(
            TPGP::AllKeysKnown(recipientBox->EditText() + "," + ccBox->EditText()));
}

void TSendDialog::Closing(bool ok)
{
    // Cancel saves no option settings.
    if (!ok)
        return;
    WriteBool(SettingsSection, Send8BitKey, CheckBox(Send8Bit).isChecked(), false);
    if (secretKey)
        WriteBool(SettingsSection, AuthenticateKey, CheckBox(Sign).isChecked(), true);
}

const THelpTable& TSendDialog::HelpTable() const
{
    // Chains to the shared window's table, which chains to the gray dialog's.
    static const THelpTable table{&TOutDialog::HelpTable(), SendHelpEntries};
    return table;
}
