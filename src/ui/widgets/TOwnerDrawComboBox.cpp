/*
 * A combo box whose rows come from the TOwnerDrawRows model. The delegate draws the rows of the
 * list, and paintEvent draws the closed box. RowsChanging and RowsChanged bracket each change of
 * rows, so a box with no selection before a change has none after it.
 */
#include "ui/widgets/TOwnerDrawComboBox.h"

#include "ui/widgets/TOwnerDrawDelegate.h"
#include "ui/widgets/TOwnerDrawItemModel.h"
#include "ui/widgets/TQtItemPainter.h"

#include <QAbstractItemView>
#include <QListView>
#include <QStylePainter>

TOwnerDrawComboBox::TOwnerDrawComboBox(QWidget* parent, bool ownsItems, bool sorted)
    : TExtComboBox(parent, sorted), TOwnerDrawRows(*this, ownsItems, sorted)
{
    setModel(&Model());
    setItemDelegate(new TOwnerDrawDelegate(*this, this));
    // Every row is taken to have the same height.
    if (auto* list = qobject_cast<QListView*>(view()))
        list->setUniformItemSizes(true);
}

TOwnerDrawListBoxItem* TOwnerDrawComboBox::SelectedItem() const
{
    return ItemAt(currentIndex());
}

bool TOwnerDrawComboBox::SetSelectedItem(const TOwnerDrawListBoxItem* item)
{
    const int index = IndexOf(item);
    if (index < 0)
        return false;
    setCurrentIndex(index);
    return true;
}

void TOwnerDrawComboBox::RepaintItem(int index)
{
    if (index < 0 || index >= Count())
        return;
    // Redraws the row in the list, and the closed box too when the row is the one shown there.
    view()->update(Model().index(index));
    if (index == currentIndex())
        update();
}

void TOwnerDrawComboBox::RowsChanging()
{
    indexBefore = currentIndex();
    textBefore = currentText();
}

void TOwnerDrawComboBox::RowsChanged()
{
    // Acts only when nothing was selected before and a row is selected now. For example, index -1
    // becoming 0 after an insert is undone, and an editable box gets its typed text back.
    if (indexBefore >= 0 || currentIndex() < 0)
        return;
    setCurrentIndex(-1);
    if (isEditable())
        setEditText(textBefore);
}

// A box without an edit field shows the selected row drawn by its object.
void TOwnerDrawComboBox::paintEvent(QPaintEvent* event)
{
    if (isEditable()) {
        QComboBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style draws an empty frame and arrow; the row object is painted into the edit-field
    // rectangle.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (currentIndex() < 0)
        return;
    TItemDrawState state;
    state.rect = FromQRect(
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this));
    // The shown row is drawn as selected while the box has the focus.
    state.selected = hasFocus();
    state.focused = hasFocus();
    state.disabled = !isEnabled();
    PaintItem(painter, state, palette(), currentIndex());
}
