#pragma once

#include "ui/widgets/TOwnerDrawRows.h"

#include <QListView>
#include <QStringList>

// An owner-drawn list box: single selection, rows as high as the font's
// character cell, each row an object that draws and orders itself. Only the
// left mouse button selects, as in the system's list boxes.
class TOwnerDrawListBox : public QListView, public TOwnerDrawRows
{
    Q_OBJECT

public:
    TOwnerDrawListBox(QWidget* parent, bool ownsItems, bool sorted);

    // The selected row, or -1.
    int SelectedIndex() const;
    TOwnerDrawListBoxItem* SelectedItem() const;
    // Selects a row and scrolls it into view; -1 selects none.
    void SetSelectedIndex(int index);
    // Selects the row of an object; false when no row holds it.
    bool SetSelectedItem(const TOwnerDrawListBoxItem* item);
    void RepaintItem(int index);
    // The row's rectangle in the viewport; empty when there is no such row.
    QRect ItemRect(int index) const;
    // The row at a viewport position, or -1.
    int IndexAt(QPoint position) const;

    // A right-click selects the row under the pointer first, as lists on the
    // desktop do (the change is told); a menu asked for by key keeps it.
    void SelectRowUnder(const QContextMenuEvent& event);

    // Whether files dropped onto the list are reported (FilesDropped).
    void SetAcceptFiles(bool accept);

signals:
    // The user changed the selection (the program's own changes are not told).
    void SelChange();
    // Files were dropped onto the list; their local paths.
    void FilesDropped(const QStringList& paths);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The keyboard arriving on a list without a selection selects the row
    // that shows the focus, so Enter and the commands have a row to act on.
    void focusInEvent(QFocusEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void NotifyIfChanged(int before);
    QStringList DroppedFiles(const QMimeData* data) const;
    // A drag is taken only while it carries files the list reports.
    void AcceptFilesOnly(QDragMoveEvent* event) const;

    bool acceptFiles = false;
};
