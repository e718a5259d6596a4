#pragma once

#include "ui/widgets/TExtComboBox.h"
#include "ui/widgets/TOwnerDrawRows.h"

// An owner-drawn combo box: its rows are objects that draw and order
// themselves, each with the text that the edit field takes when the row is
// chosen; a row's data word is its object's. Like the system's combo boxes
// it has no selection until one is made: filling an empty box selects nothing.
class TOwnerDrawComboBox : public TExtComboBox, public TOwnerDrawRows
{
    Q_OBJECT

public:
    TOwnerDrawComboBox(QWidget* parent, bool ownsItems, bool sorted);

    using TOwnerDrawRows::Count;

    // The selected row's object, or null.
    TOwnerDrawListBoxItem* SelectedItem() const;
    // Selects the row of an object; false when no row holds it.
    bool SetSelectedItem(const TOwnerDrawListBoxItem* item);
    void RepaintItem(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void RowsChanging() override;
    void RowsChanged() override;

private:
    int indexBefore = -1;
    QString textBefore;
};
