#pragma once

#include "compose/addresses/TAddressBox.h"
#include "ui/widgets/TOwnerDrawComboBox.h"

class QCompleter;
class TAddressItem;

// The recipient or CC box of the Send window: the address book's entries as
// sorted, owner-drawn rows (not owned) and an edit field for any number of
// addresses separated by commas. While the user types, the address being
// typed (the text after the last comma) is completed from the entries.
class TAddressComboBox : public TOwnerDrawComboBox, public TAddressBox
{
    Q_OBJECT

public:
    explicit TAddressComboBox(QWidget* parent);

    void AddEntry(TAddressItem& entry, const SubString& text) override;
    void SetEditCharset(const SubString& charset) override;
    // The charset of the edit field's font (empty: the program's own).
    const String& EditCharset() const { return editCharset; }
    // The edit field's text, UTF-8.
    String EditText() const;
    void SetEditText(const SubString& text);

signals:
    // The user chose an entry from the list or from the completion.
    void EntryChosen(TAddressItem* entry);
    void FocusLost();

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void ChooseRow(int index);
    void Complete(const QString& completion);

    QCompleter* completer;
    String editCharset;
};
