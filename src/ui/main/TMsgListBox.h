#pragma once

#include "ui/widgets/TOwnerDrawListBox.h"

#include <QPoint>
#include <vector>

class TFolder;
class TFoldersWnd;
class TListMsg;

// The message list of the main window (control 1011): the summaries of the
// listed folder in list order, each row a status mark, the date, the thread
// lines with the sender and the subject. The edge of the subject column can
// be dragged; a message can be dragged onto a folder or a toolbar button.
// It does not own the summaries; emptying it commits the folder.
class TMsgListBox : public TOwnerDrawListBox
{
    Q_OBJECT

public:
    // Pixels the pointer may move from the press before a drag starts.
    static constexpr int DragSlopX = 5;
    static constexpr int DragSlopY = 2;
    // Where the column edge may be dragged: from x 170 to 30 short of the right.
    static constexpr int MinSubjectPos = 170;
    static constexpr int RightMargin = 30;
    // The column edge's band of the pointer, from the edge on.
    static constexpr int EdgeBand = 4;

    TMsgListBox(TFoldersWnd& owner, QWidget* parent);
    // Stores the column edge.
    ~TMsgListBox() override;

    // Lets the listed folder commit its changes, then removes every row.
    void EmptyList();
    // Lists the rows (already in list order) of folder.
    void SetRows(TFolder* folder, const std::vector<TListMsg*>& rows);
    TFolder* Folder() const { return folder; }
    TListMsg* SelectedSummary() const;
    TListMsg* SummaryAt(int index) const;
    void RepaintSummary(const TListMsg* summary);

    int SubjectPos() const { return subjectPos; }
    int DateWidth() const { return dateWidth; }
    bool IsDragging() const { return dragging; }
    bool IsEdgeDragging() const { return edgeDragging; }

    void DrawItem(TItemPainter& painter, const TItemDrawState& state, int index) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyboardSearch(const QString&) override {}

private:
    void DrawThreadLines(TItemPainter& painter, const TListMsg& summary, int& x, int top);
    bool InEdgeBand(QPoint position) const;
    void UpdateEdgeHover(QPoint position);
    void EndEdgeHover();
    int ClampEdgeLine(int x) const;
    void EndDrags();
    bool HandleCharacter(QKeyEvent* event);
    void MarkAllRead();
    void SelectNew(int step);
    void ReadAndNext();
    void ReadThread();

    TFoldersWnd& owner;
    TFolder* folder = nullptr;
    int subjectPos;
    int dateWidth = 0;
    QPoint pressPoint;
    bool dragCandidate = false;
    bool dragging = false;
    bool edgeHover = false;
    bool edgeDragging = false;
    int lineX = 0;
    int grabOffset = 0;
};
