/*
 * An editable combo box whose rows are address-book entries and whose edit field holds
 * comma-separated addresses. A private completer matches only the address after the last comma,
 * case-insensitively and anywhere in an entry's text. When the user picks a completion, the
 * completer rebuilds the field so the earlier addresses are kept. Choosing a row or a completion
 * looks up its TAddressItem and emits EntryChosen. Leaving the box emits FocusLost after the base
 * focus-out handling.
 */
#include "ui/compose/TAddressComboBox.h"

#include "compose/addresses/TAddressItem.h"
#include "ui/widgets/QtText.h"
#include "ui/widgets/TFontCache.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>

namespace {

constexpr int MaxAddressText = 254;

// Completes the address after the last comma of the field and puts the
// choice in its place, keeping the addresses before it.
class TLastAddressCompleter : public QCompleter
{
public:
    using QCompleter::QCompleter;

    QStringList splitPath(const QString& path) const override
    {
        // Example: "a@x, bo" has its last comma at 3, so the prefix matched is " bo" trimmed to
        // "bo". Text with no comma gives -1 + 1 = 0, so the whole text is matched.
        return {path.mid(path.lastIndexOf(',') + 1).trimmed()};
    }

    QString pathFromIndex(const QModelIndex& index) const override
    {
        const QString chosen = QCompleter::pathFromIndex(index);
        auto* field = qobject_cast<QLineEdit*>(widget());
        if (!field)
            return chosen;
        const QString text = field->text();
        const int comma = text.lastIndexOf(',');
        // Example: with the field "a@x, bo" and the choice "Bob", the result is "a@x," + ' ' +
        // "Bob" = "a@x, Bob". A field with no comma is replaced by the choice alone.
        return comma < 0 ? chosen : text.left(comma + 1) + ' ' + chosen;
    }
};

} // namespace

TAddressComboBox::TAddressComboBox(QWidget* parent)
    : TOwnerDrawComboBox(parent, false, true), completer(new TLastAddressCompleter(this))
{
    setEditable(true);
    // Pressing Enter must not add the typed addresses to the entry rows.
    setInsertPolicy(QComboBox::NoInsert);
    lineEdit()->setMaxLength(MaxAddressText);
    // The box's own completer would replace every address by the chosen one.
    setCompleter(nullptr);
    // The completer shares the box's model, so the rows added with AddDecodedItem are exactly what
    // it offers.
    completer->setModel(QComboBox::model());
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setFilterMode(Qt::MatchContains);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    lineEdit()->setCompleter(completer);
    connect(this, qOverload<int>(&QComboBox::activated), this, &TAddressComboBox::ChooseRow);
    connect(completer, qOverload<const QString&>(&QCompleter::activated), this,
            &TAddressComboBox::Complete);
}

void TAddressComboBox::AddEntry(TAddressItem& entry, const SubString& text)
{
    AddDecodedItem(&entry, ToQString(text, entry.EntryCharset()));
}

void TAddressComboBox::SetEditCharset(const SubString& charset)
{
    editCharset = charset;
    SetWindowCharset(*lineEdit(), TheFontCache(), charset);
}

String TAddressComboBox::EditText() const
{
    return QStringToUtf8(lineEdit()->text());
}

void TAddressComboBox::SetEditText(const SubString& text)
{
    // Clears the row selection so the text shown is not tied to any entry.
    setCurrentIndex(-1);
    lineEdit()->setText(ToQString(text, editCharset));
}

void TAddressComboBox::ChooseRow(int index)
{
    // A row that is not a TAddressItem (or an index with no row) gives null, and no signal is
    // emitted.
    if (auto* entry = dynamic_cast<TAddressItem*>(ItemAt(index)))
        emit EntryChosen(entry);
}

// The completion shows the entry's text; the entry is the row of that text.
void TAddressComboBox::Complete(const QString& completion)
{
    // findText gives -1 when no row has exactly this text; ItemAt is then asked for -1.
    const int index = findText(completion, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (auto* entry = dynamic_cast<TAddressItem*>(ItemAt(index)))
        emit EntryChosen(entry);
}

void TAddressComboBox::focusOutEvent(QFocusEvent* event)
{
    TOwnerDrawComboBox::focusOutEvent(event);
    emit FocusLost();
}
