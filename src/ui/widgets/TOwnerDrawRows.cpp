/*
 * Holds the rows of an owner-drawn list or combo box in a TOwnerDrawItemModel and builds adding,
 * inserting, removing and clearing on it. Every change is framed by RowsChanging and RowsChanged
 * so subclasses can keep their state, and removed objects go through RequestDelete, where the
 * dialog may step in, only after the rows have changed. Sorted placement asks RequestCompare, so a
 * dialog may supply its own order.
 */
#include "ui/widgets/TOwnerDrawRows.h"

#include "core/drawing/TOwnerDrawListBoxItem.h"
#include "ui/widgets/DialogUnits.h"
#include "ui/widgets/QtText.h"
#include "ui/widgets/SortedPlace.h"
#include "ui/widgets/TOwnerDrawItemModel.h"

#include <QWidget>
#include <algorithm>

namespace {
constexpr int PictureHeight = 16;
}

TOwnerDrawRows::TOwnerDrawRows(QWidget& widget, bool ownsItems, bool sorted)
    : TOwnerDrawControl(widget), model(new TOwnerDrawItemModel(&widget)), ownsItems(ownsItems),
      sorted(sorted)
{
}

// The widget is going: its objects go without asking the dialog, which may be going too.
TOwnerDrawRows::~TOwnerDrawRows()
{
    if (!ownsItems)
        return;
    for (const auto& row : model->Rows())
        delete row.item;
}

int TOwnerDrawRows::SortedIndex(const TOwnerDrawListBoxItem& item)
{
    // The predicate is true for rows the new object comes strictly before; rows equal to it give
    // false.
    return SortedPlace(model->Count(),
                       [&](int row) { return RequestCompare(item, *model->ItemAt(row)) < 0; });
}

int TOwnerDrawRows::AddItem(TOwnerDrawListBoxItem* item, const SubString& text)
{
    return AddDecodedItem(item, ToQString(text));
}

int TOwnerDrawRows::AddDecodedItem(TOwnerDrawListBoxItem* item, const QString& text)
{
    // Unsorted controls pass -1, which InsertDecodedItem turns into the end.
    return InsertDecodedItem(item, sorted ? SortedIndex(*item) : -1, text);
}

int TOwnerDrawRows::InsertItem(TOwnerDrawListBoxItem* item, int index, const SubString& text)
{
    return InsertDecodedItem(item, index, ToQString(text));
}

int TOwnerDrawRows::InsertDecodedItem(TOwnerDrawListBoxItem* item, int index, const QString& text)
{
    // Example: with 5 rows, index 9 and index -1 both become 5, an append.
    if (index < 0 || index > model->Count())
        index = model->Count();
    RowsChanging();
    model->Insert(index, TOwnerDrawItemModel::TRow{item, text});
    RowsChanged();
    return index;
}

void TOwnerDrawRows::AddItems(const std::vector<TOwnerDrawListBoxItem*>& items)
{
    std::vector<TOwnerDrawItemModel::TRow> added;
    added.reserve(items.size());
    for (TOwnerDrawListBoxItem* item : items)
        added.push_back(TOwnerDrawItemModel::TRow{item, QString()});
    // A strict less-than, so stable_sort keeps equal new objects in arrival order and merge puts
    // existing rows ahead of equal new ones.
    const auto before = [this](const TOwnerDrawItemModel::TRow& a,
                               const TOwnerDrawItemModel::TRow& b) {
        return RequestCompare(*a.item, *b.item) < 0;
    };
    const auto& present = model->Rows();
    std::vector<TOwnerDrawItemModel::TRow> rows;
    rows.reserve(present.size() + added.size());
    if (sorted) {
        std::stable_sort(added.begin(), added.end(), before);
        std::merge(present.begin(), present.end(), added.begin(), added.end(),
                   std::back_inserter(rows), before);
    } else {
        rows = present;
        rows.insert(rows.end(), added.begin(), added.end());
    }
    // The new rows are built aside and installed with one reset, so the view is told once rather
    // than once per row.
    RowsChanging();
    model->Reset(std::move(rows));
    RowsChanged();
}

void TOwnerDrawRows::RemoveItem(int index)
{
    if (index < 0 || index >= model->Count())
        return;
    RowsChanging();
    TOwnerDrawListBoxItem* item = model->Take(index);
    // RowsChanged runs before the object is deleted, so no row refers to a deleted object while
    // the subclass or the view reacts.
    RowsChanged();
    RequestDelete(item);
}

void TOwnerDrawRows::ClearList()
{
    RowsChanging();
    const std::vector<TOwnerDrawListBoxItem*> items = model->TakeAll();
    RowsChanged();
    // Deletion follows the reset for the same reason as in RemoveItem.
    for (TOwnerDrawListBoxItem* item : items)
        RequestDelete(item);
}

int TOwnerDrawRows::Count() const
{
    return model->Count();
}

TOwnerDrawListBoxItem* TOwnerDrawRows::ItemAt(int index) const
{
    return model->ItemAt(index);
}

int TOwnerDrawRows::IndexOf(const TOwnerDrawListBoxItem* item) const
{
    const auto& rows = model->Rows();
    const auto found = std::find_if(rows.begin(), rows.end(),
                                    [item](const auto& row) { return row.item == item; });
    // Pointers are compared, not contents: an equal object held in another row is not found.
    return found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
}

int TOwnerDrawRows::RowHeight() const
{
    // Example: a base unit height of 13 gives 16; one of 20 gives 20.
    return std::max(DialogBaseUnits(Widget().font()).y, PictureHeight);
}

void TOwnerDrawRows::DrawItem(TItemPainter& painter, const TItemDrawState& state, int index)
{
    // An index out of range gets null from ItemAt and draws nothing.
    if (TOwnerDrawListBoxItem* item = ItemAt(index))
        item->Draw(painter, state);
}

int TOwnerDrawRows::MeasureItem(int)
{
    return RowHeight();
}

void TOwnerDrawRows::DeleteItem(TOwnerDrawListBoxItem* item)
{
    // Objects the control doesn't own are left to their owner.
    if (ownsItems)
        delete item;
}
