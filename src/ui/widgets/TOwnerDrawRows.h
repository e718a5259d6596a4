#pragma once

#include "core/strings/String.h"
#include "ui/widgets/TOwnerDrawControl.h"

#include <QString>
#include <vector>

class TOwnerDrawItemModel;

// The rows of an owner-drawn list or combo box: each holds an object that
// draws and orders itself. A sorted control keeps its rows in the order of
// their objects' comparison (equal ones in the order they came); a control
// that owns its objects deletes each one whose row goes.
class TOwnerDrawRows : public TOwnerDrawControl
{
public:
    ~TOwnerDrawRows() override;
    TOwnerDrawRows(const TOwnerDrawRows&) = delete;
    TOwnerDrawRows& operator=(const TOwnerDrawRows&) = delete;

    // Adds a row in its sorted place (at the end when not sorted); its index.
    int AddItem(TOwnerDrawListBoxItem* item, const SubString& text = SubString());
    // The same with a text already decoded (one not in the program's own
    // character set).
    int AddDecodedItem(TOwnerDrawListBoxItem* item, const QString& text);
    // Inserts a row at index (the end for -1), sorted or not; its index.
    int InsertItem(TOwnerDrawListBoxItem* item, int index, const SubString& text = SubString());
    int InsertDecodedItem(TOwnerDrawListBoxItem* item, int index, const QString& text);
    // Adds many rows at once, as AddItem would place them.
    void AddItems(const std::vector<TOwnerDrawListBoxItem*>& items);
    void RemoveItem(int index);
    void ClearList();

    int Count() const;
    TOwnerDrawListBoxItem* ItemAt(int index) const;
    // The row of an object, or -1.
    int IndexOf(const TOwnerDrawListBoxItem* item) const;
    // The height of a row: the character cell of the control's font, and never
    // lower than the 16-pixel pictures that rows show.
    int RowHeight() const;

    bool OwnsItems() const { return ownsItems; }
    bool IsSorted() const { return sorted; }

    void DrawItem(TItemPainter& painter, const TItemDrawState& state, int index) override;
    int MeasureItem(int index) override;
    void DeleteItem(TOwnerDrawListBoxItem* item) override;

protected:
    TOwnerDrawRows(QWidget& widget, bool ownsItems, bool sorted);

    TOwnerDrawItemModel& Model() const { return *model; }
    // Around every change of the rows, for controls that must keep their state.
    virtual void RowsChanging() {}
    virtual void RowsChanged() {}

private:
    int SortedIndex(const TOwnerDrawListBoxItem& item);

    TOwnerDrawItemModel* model; // a child of the widget
    bool ownsItems;
    bool sorted;
};
