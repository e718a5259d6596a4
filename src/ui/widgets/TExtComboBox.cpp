/*
 * Maps list-box style operations onto the rows of a QComboBox. Each row keeps its data word as a
 * qlonglong in the item's user data, which ItemData and SetItemData read and write. A sorted box
 * places each new row with SortedPlace, comparing without regard to letter case. FindString
 * searches the rows in a circle.
 */
#include "ui/widgets/TExtComboBox.h"

#include "ui/widgets/QtText.h"
#include "ui/widgets/SortedPlace.h"

#include <QAbstractItemView>

TExtComboBox::TExtComboBox(QWidget* parent, bool sorted) : QComboBox(parent), sorted(sorted) {}

int TExtComboBox::AddString(const SubString& text, long data)
{
    if (!sorted)
        return InsertString(-1, text, data);
    const QString shown = ToQString(text);
    // New rows go after equal ones. With rows "apple", "Banana", "cherry", adding "banana" probes
    // row 1 (equal, so low becomes 2), then row 2 ("cherry" sorts after, so high becomes 2), and
    // the new row lands at 2.
    const int place = SortedPlace(count(), [&](int row) {
        return QString::compare(shown, itemText(row), Qt::CaseInsensitive) < 0;
    });
    return InsertString(place, text, data);
}

int TExtComboBox::InsertString(int index, const SubString& text, long data)
{
    // Any index outside 0..count, -1 included, appends the row; the caller gets the index where
    // the row actually landed.
    if (index < 0 || index > count())
        index = count();
    insertItem(index, ToQString(text), QVariant::fromValue(static_cast<qlonglong>(data)));
    return index;
}

void TExtComboBox::DeleteString(int index)
{
    removeItem(index);
}

String TExtComboBox::ItemText(int index) const
{
    return FromQString(itemText(index));
}

int TExtComboBox::FindString(const SubString& text, int start) const
{
    const QString wanted = ToQString(text);
    const int rows = count();
    // The search starts at the row after start, wraps past the end, and checks start itself last.
    // With 3 rows and start 1 it checks rows 2, 0, 1; with start -1 it starts at row 0; with no
    // rows it returns -1 at once.
    for (int step = 1; step <= rows; ++step) {
        const int index = (start + step) % rows;
        if (itemText(index).startsWith(wanted, Qt::CaseInsensitive))
            return index;
    }
    return -1;
}

int TExtComboBox::SelectString(const SubString& text, int start)
{
    const int index = FindString(text, start);
    if (index >= 0)
        setCurrentIndex(index);
    return index;
}

long TExtComboBox::ItemData(int index) const
{
    return static_cast<long>(itemData(index).toLongLong());
}

void TExtComboBox::SetItemData(int index, long data)
{
    setItemData(index, QVariant::fromValue(static_cast<qlonglong>(data)));
}

int TExtComboBox::ItemHeight() const
{
    // An empty list or an unsized row gives 0 or less here, so the font's line height stands in.
    const int row = view()->sizeHintForRow(0);
    return row > 0 ? row : fontMetrics().height();
}
