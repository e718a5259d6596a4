#pragma once

#include <QAbstractButton>
#include <QPixmap>

// A 40 x 40 push button that shows a 32 x 32 icon with a bevel around it and
// a focus rectangle; a tab stop. PageUp and PageDown scroll the viewer it is in.
class TIconButton : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr int Size = 40;

    TIconButton(QWidget* parent, int id, const QPixmap& icon);

    QSize sizeHint() const override { return QSize(Size, Size); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPixmap icon;
};
