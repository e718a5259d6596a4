/*
 * A bar that moves the split between two widgets in its parent. A left press records the point and
 * grabs the mouse. Each move resizes the widget before the bar, moves the leading edge of the one
 * after, and shifts the bar by the same amount. Release lets go and emits SplitterMoved. A
 * vertical bar moves along x, a horizontal one along y.
 */
#include "ui/main/TDragBar.h"

#include "ui/application/Resources.h"

#include <QMouseEvent>
#include <algorithm>

TDragBar::TDragBar(QWidget* parent, QWidget* before, QWidget* after, TOrientation orientation)
    : QWidget(parent), before(before), after(after), orientation(orientation)
{
    setObjectName(QStringLiteral("Vormel_DragBar"));
    QPalette look = palette();
    look.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(look);
    setAutoFillBackground(true);
    setCursor(LoadCursor(CursorId::Split));
}

QPoint TDragBar::Confined(QPoint global) const
{
    const QWidget& parent = *parentWidget();
    const QPoint low = parent.mapToGlobal(before->geometry().topLeft());
    const QPoint high = parent.mapToGlobal(after->geometry().bottomRight() + QPoint(1, 1));
    // The moving coordinate is clamped between before's leading edge plus PaneMinimum and after's
    // far edge minus PaneMinimum; the other is held at the press point. When the panes are too
    // small for both limits, std::max lets the lower bound win.
    if (orientation == Vertical)
        return QPoint(std::clamp(global.x(), low.x() + PaneMinimum,
                                 std::max(low.x() + PaneMinimum, high.x() - PaneMinimum)),
                      pressPoint.y());
    return QPoint(pressPoint.x(),
                  std::clamp(global.y(), low.y() + PaneMinimum,
                             std::max(low.y() + PaneMinimum, high.y() - PaneMinimum)));
}

void TDragBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    dragging = true;
    pressPoint = event->globalPosition().toPoint();
    // Confined, so the first move's delta is measured from a point the bar may actually reach.
    lastPoint = Confined(pressPoint);
    grabMouse();
}

void TDragBar::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging || !(event->buttons() & Qt::LeftButton))
        return;
    const QPoint now = Confined(event->globalPosition().toPoint());
    // Once the point is clamped the delta is zero, and the move changes nothing.
    const QPoint delta = now - lastPoint;
    QRect first = before->geometry();
    QRect second = after->geometry();
    if (orientation == Vertical) {
        if (delta.x() == 0)
            return;
        first.setWidth(first.width() + delta.x());
        second.setLeft(second.left() + delta.x());
        move(x() + delta.x(), y());
    } else {
        if (delta.y() == 0)
            return;
        first.setHeight(first.height() + delta.y());
        second.setTop(second.top() + delta.y());
        move(x(), y() + delta.y());
    }
    before->setGeometry(first);
    after->setGeometry(second);
    lastPoint = now;
}

void TDragBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (!dragging || event->button() != Qt::LeftButton)
        return;
    dragging = false;
    releaseMouse();
    emit SplitterMoved();
}
