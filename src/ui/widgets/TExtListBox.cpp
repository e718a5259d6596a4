/*
 * Keeps texts in QListWidgetItems, each with the program's data word stored under Qt::UserRole as
 * a qlonglong. AddText places rows in a sorted list with SortedPlace, comparing without regard to
 * letter case, so a new row goes after any equal rows. The selection helpers work in row indices.
 * focusInEvent uses them to give a list that was reached by keyboard a selected row.
 */
#include "ui/widgets/TExtListBox.h"

#include "ui/widgets/QtText.h"
#include "ui/widgets/SortedPlace.h"

#include <QFocusEvent>

TExtListBox::TExtListBox(QWidget* parent, bool sorted) : QListWidget(parent), sorted(sorted) {}

int TExtListBox::AddString(const SubString& text, long data)
{
    return AddText(ToQString(text), data);
}

int TExtListBox::AddText(const QString& shown, long data)
{
    // An unsorted list appends the row.
    int index = count();
    if (sorted)
        index = SortedPlace(count(), [&](int row) {
            return QString::compare(shown, item(row)->text(), Qt::CaseInsensitive) < 0;
        });
    auto* row = new QListWidgetItem(shown);
    row->setData(Qt::UserRole, QVariant::fromValue(static_cast<qlonglong>(data)));
    insertItem(index, row);
    return index;
}

String TExtListBox::ItemText(int index) const
{
    const QListWidgetItem* row = item(index);
    // An index with no row gives an empty String here, and 0 in ItemData; SetItemData then does
    // nothing.
    return row ? FromQString(row->text()) : String();
}

long TExtListBox::ItemData(int index) const
{
    const QListWidgetItem* row = item(index);
    return row ? static_cast<long>(row->data(Qt::UserRole).toLongLong()) : 0;
}

void TExtListBox::SetItemData(int index, long data)
{
    if (QListWidgetItem* row = item(index))
        row->setData(Qt::UserRole, QVariant::fromValue(static_cast<qlonglong>(data)));
}

int TExtListBox::FindData(long data) const
{
    // A linear scan in row order, so when data words repeat, the lowest row wins.
    for (int i = 0; i < count(); ++i) {
        if (ItemData(i) == data)
            return i;
    }
    return -1;
}

int TExtListBox::SelectedIndex() const
{
    for (int i = 0; i < count(); ++i) {
        if (item(i)->isSelected())
            return i;
    }
    return -1;
}

void TExtListBox::SetSelectedIndex(int index)
{
    // Any index out of range, -1 included, clears the selection instead.
    if (index < 0 || index >= count()) {
        clearSelection();
        return;
    }
    // ClearAndSelect makes this row the only selected row and the current one; the scroll then
    // brings it into view.
    setCurrentItem(item(index), QItemSelectionModel::ClearAndSelect);
    scrollToItem(item(index));
}

void TExtListBox::focusInEvent(QFocusEvent* event)
{
    QListWidget::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    // Focus from the mouse or a popup, an empty list, or a list that already has a selection is
    // left as it is.
    if (reason == Qt::MouseFocusReason || reason == Qt::PopupFocusReason || count() == 0 ||
        SelectedIndex() >= 0)
        return;
    const QModelIndex current = currentIndex();
    // Selects the row with the focus mark, else the first row.
    SetSelectedIndex(current.isValid() ? current.row() : 0);
}
