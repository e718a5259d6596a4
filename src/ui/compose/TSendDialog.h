#pragma once

#include "ui/compose/TOutDialog.h"

class QCheckBox;
class TAddressBox;
class TAddressComboBox;
class TAddressItem;

// The Send window ("Vormel_SendMessage"): a mail message with its recipient
// and CC boxes, which offer the address book, and the boxes for 8-bit text,
// a receipt, signing and encryption.
class TSendDialog : public TOutDialog
{
    Q_OBJECT

public:
    TSendDialog(QWidget* parent, std::unique_ptr<TOutMsg> message);

    void SetupWindow() override;
    bool CanSend() override;
    void TransferToMessage() override;

    TAddressComboBox& RecipientBox() const { return *recipientBox; }
    TAddressComboBox& CcBox() const { return *ccBox; }
    QCheckBox& CheckBox(int id) const;

protected:
    const THelpTable& HelpTable() const override;
    void Closing(bool ok) override;
    QString FieldsState() const override;

private:
    void PlaceAddressBoxes();
    // The address box's counterpart of ShowDecoded.
    void ShowDecodedAddresses(const SubString& value, String& charsetField, TAddressComboBox& box);
    void EntryChosen(TAddressBox& box, String& charsetField, TAddressItem* entry);
    // Encryption is offered while every recipient has a key.
    void CheckRecipientKeys();
    bool PgpOffered() const;
    // Authenticate starts ticked when the user has a secret key and did not
    // untick it last time.
    void OfferSigning();

    TAddressComboBox* recipientBox;
    TAddressComboBox* ccBox;
    bool secretKey = false; // the key ring can sign for the user's address
};
