#pragma once

#include <QPoint>
#include <QWidget>

// The splitter between two panes ("Vormel_DragBar"): a light grey bar that
// the user drags to give one pane what the other loses. Vertical bars move
// left and right, horizontal ones up and down; each pane keeps 12 pixels.
class TDragBar : public QWidget
{
    Q_OBJECT

public:
    enum TOrientation
    {
        Horizontal = 0, // between a top and a bottom pane
        Vertical = 1,   // between a left and a right pane
    };
    static constexpr int PaneMinimum = 12;

    TDragBar(QWidget* parent, QWidget* before, QWidget* after, TOrientation orientation);

signals:
    // A drag ended: the panes have their new places.
    void SplitterMoved();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The pointer position kept inside the range the panes allow.
    QPoint Confined(QPoint global) const;

    QWidget* before;
    QWidget* after;
    TOrientation orientation;
    bool dragging = false;
    QPoint pressPoint; // screen position of the press
    QPoint lastPoint;  // screen position last moved to
};
