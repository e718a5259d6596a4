#pragma once

#include "core/strings/String.h"

#include <QListWidget>

// A list box of texts, each row with a data word of the program's, sorted
// when asked (letter case ignored, as the system's sorted list boxes do).
class TExtListBox : public QListWidget
{
    Q_OBJECT

public:
    TExtListBox(QWidget* parent, bool sorted);

    // Adds a row in its sorted place (at the end when not sorted); its index.
    int AddString(const SubString& text, long data = 0);
    int AddText(const QString& shown, long data = 0);
    String ItemText(int index) const;
    long ItemData(int index) const;
    void SetItemData(int index, long data);
    // The first row with this data word, or -1.
    int FindData(long data) const;
    // The first selected row, or -1; -1 selects none.
    int SelectedIndex() const;
    void SetSelectedIndex(int index);

protected:
    // The keyboard arriving on a list without a selection selects the row
    // that shows the focus, so Enter takes that row.
    void focusInEvent(QFocusEvent* event) override;

private:
    bool sorted;
};
