#pragma once

#include "core/strings/String.h"

#include <QComboBox>

// A combo box that offers the operations of a list box: count, add, insert
// and delete a row, find and select a text, a row's data word and the row
// height, each forwarded to the box. Rows of an owner-drawn box hold
// objects, so it adds them through its own operations instead.
class TExtComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit TExtComboBox(QWidget* parent, bool sorted = false);

    int Count() const { return count(); }
    // Adds a row in its sorted place (at the end when not sorted); its index.
    int AddString(const SubString& text, long data = 0);
    // Inserts a row at index (the end for -1); its index.
    int InsertString(int index, const SubString& text, long data = 0);
    void DeleteString(int index);
    String ItemText(int index) const;
    // The first row after start whose text begins with text, letter case
    // ignored, searching on from the top; -1 when none does.
    int FindString(const SubString& text, int start = -1) const;
    // Selects the row FindString finds and shows its text; its index or -1.
    int SelectString(const SubString& text, int start = -1);
    long ItemData(int index) const;
    void SetItemData(int index, long data);
    int ItemHeight() const;

private:
    bool sorted;
};
