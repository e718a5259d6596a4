#pragma once

#include "core/memory/TMemoryBlock.h"

#include <QImage>
#include <QWidget>

// A picture of a message (a bitmap from the GIF decoder) in a frame of two
// rectangles, the inner one black while the view has the focus. Activating
// it (a click, Enter or Space) reports its id to the parent as a click.
class TPictureView : public QWidget
{
    Q_OBJECT

public:
    TPictureView(QWidget* parent, int id, TMemoryBlock picture);

    const QImage& Picture() const { return picture; }

signals:
    // The view was activated: its parent acts on its id.
    void activated(int id);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Activate();

    QImage picture;
};

// The bitmap of a picture block (TDibFormat) as an image with its palette;
// a null image when the block holds none.
QImage ImageFromDib(TMemoryBlock& dib);
