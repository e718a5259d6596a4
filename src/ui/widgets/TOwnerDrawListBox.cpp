/*
 * Puts a QListView around TOwnerDrawRows' model and a TOwnerDrawDelegate so it behaves as a
 * single-selection owner-drawn list box. Each user action (mouse, keys, focus, context menu) reads
 * the selected row before and after, and SelChange is emitted only when it moved; SetSelectedIndex
 * itself emits nothing. An empty list with the focus still shows a focus frame one row high, and
 * dropped local files are reported through FilesDropped only after SetAcceptFiles turned it on.
 */
#include "ui/widgets/TOwnerDrawListBox.h"

#include "ui/widgets/TOwnerDrawDelegate.h"
#include "ui/widgets/TOwnerDrawItemModel.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

TOwnerDrawListBox::TOwnerDrawListBox(QWidget* parent, bool ownsItems, bool sorted)
    : QListView(parent), TOwnerDrawRows(*this, ownsItems, sorted)
{
    // The model is made in TOwnerDrawRows' constructor, which runs before this body, so it is
    // ready to attach.
    setModel(&Model());
    setItemDelegate(new TOwnerDrawDelegate(*this, this));
    // Uniform sizes let the view take one row height for all rows, which matches
    // TOwnerDrawRows::MeasureItem ignoring the index.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setDragDropMode(QAbstractItemView::NoDragDrop);
}

int TOwnerDrawListBox::SelectedIndex() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

TOwnerDrawListBoxItem* TOwnerDrawListBox::SelectedItem() const
{
    return ItemAt(SelectedIndex());
}

void TOwnerDrawListBox::SetSelectedIndex(int index)
{
    // Any index out of range, not only -1, clears the selection.
    if (index < 0 || index >= Count()) {
        selectionModel()->clearSelection();
        return;
    }
    const QModelIndex row = Model().index(index);
    // ClearAndSelect through setCurrentIndex moves the focus row and the selection together, so
    // keyboard moves continue from the chosen row.
    selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect);
    scrollTo(row);
}

bool TOwnerDrawListBox::SetSelectedItem(const TOwnerDrawListBoxItem* item)
{
    const int index = IndexOf(item);
    if (index < 0)
        return false;
    SetSelectedIndex(index);
    return true;
}

void TOwnerDrawListBox::RepaintItem(int index)
{
    if (index >= 0 && index < Count())
        update(Model().index(index));
}

QRect TOwnerDrawListBox::ItemRect(int index) const
{
    if (index < 0 || index >= Count())
        return QRect();
    return visualRect(Model().index(index));
}

int TOwnerDrawListBox::IndexAt(QPoint position) const
{
    const QModelIndex row = indexAt(position);
    return row.isValid() ? row.row() : -1;
}

void TOwnerDrawListBox::SetAcceptFiles(bool accept)
{
    acceptFiles = accept;
    setAcceptDrops(accept);
    viewport()->setAcceptDrops(accept);
}

void TOwnerDrawListBox::paintEvent(QPaintEvent* event)
{
    QListView::paintEvent(event);
    // The view paints nothing for an empty list; when it has the focus, a focus frame the height
    // of one row is drawn at the top.
    if (Count() > 0 || !hasFocus())
        return;
    QPainter painter(viewport());
    TItemDrawState state;
    state.rect = TRect{0, 0, viewport()->width(), RowHeight()};
    state.focused = true;
    PaintItem(painter, state, palette(), -1);
}

void TOwnerDrawListBox::NotifyIfChanged(int before)
{
    if (SelectedIndex() != before)
        emit SelChange();
}

void TOwnerDrawListBox::mousePressEvent(QMouseEvent* event)
{
    // Other buttons are accepted and dropped, so the view never selects on them and the press goes
    // no further to the parent.
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    const int before = SelectedIndex();
    QListView::mousePressEvent(event);
    NotifyIfChanged(before);
}

void TOwnerDrawListBox::mouseMoveEvent(QMouseEvent* event)
{
    // Dragging with the button held moves the selection in QListView, so moves are checked as
    // well.
    const int before = SelectedIndex();
    QListView::mouseMoveEvent(event);
    NotifyIfChanged(before);
}

void TOwnerDrawListBox::mouseReleaseEvent(QMouseEvent* event)
{
    const int before = SelectedIndex();
    QListView::mouseReleaseEvent(event);
    NotifyIfChanged(before);
}

void TOwnerDrawListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    const int before = SelectedIndex();
    QListView::mouseDoubleClickEvent(event);
    NotifyIfChanged(before);
}

void TOwnerDrawListBox::keyPressEvent(QKeyEvent* event)
{
    const int before = SelectedIndex();
    QListView::keyPressEvent(event);
    NotifyIfChanged(before);
}

void TOwnerDrawListBox::focusInEvent(QFocusEvent* event)
{
    QListView::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    // Focus from a mouse click or a closing popup is left to the view; a list that is empty or
    // already has a selection keeps its state.
    if (reason == Qt::MouseFocusReason || reason == Qt::PopupFocusReason || Count() == 0 ||
        SelectedIndex() >= 0)
        return;
    const QModelIndex current = currentIndex();
    // Example: tabbing into a list whose focus row is 3 with nothing selected selects row 3; with
    // no current row, row 0.
    SetSelectedIndex(current.isValid() ? current.row() : 0);
    // Told here because SetSelectedIndex emits nothing.
    emit SelChange();
}

void TOwnerDrawListBox::SelectRowUnder(const QContextMenuEvent& event)
{
    if (event.reason() != QContextMenuEvent::Mouse)
        return;
    // The global position is mapped into the viewport, whose coordinates IndexAt uses.
    const int row = IndexAt(viewport()->mapFromGlobal(event.globalPos()));
    // A click on empty space or on the row already selected changes nothing and tells nothing.
    if (row < 0 || row == SelectedIndex())
        return;
    SetSelectedIndex(row);
    emit SelChange();
}

QStringList TOwnerDrawListBox::DroppedFiles(const QMimeData* data) const
{
    QStringList paths;
    // Nothing is offered while acceptance is off; URLs that are not local files are skipped, so a
    // drag of remote links alone yields an empty list and is refused.
    if (!acceptFiles || !data || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            paths << url.toLocalFile();
    }
    return paths;
}

void TOwnerDrawListBox::AcceptFilesOnly(QDragMoveEvent* event) const
{
    // Ignoring enter and move events shows the drop as refused.
    if (DroppedFiles(event->mimeData()).isEmpty())
        event->ignore();
    else
        event->acceptProposedAction();
}

void TOwnerDrawListBox::dragEnterEvent(QDragEnterEvent* event)
{
    AcceptFilesOnly(event);
}

void TOwnerDrawListBox::dragMoveEvent(QDragMoveEvent* event)
{
    AcceptFilesOnly(event);
}

void TOwnerDrawListBox::dropEvent(QDropEvent* event)
{
    const QStringList paths = DroppedFiles(event->mimeData());
    if (paths.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    emit FilesDropped(paths);
}
