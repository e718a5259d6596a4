/*
 * Turns a picture block into a QImage and shows it inside a two-pixel frame that reports
 * activation. ImageFromDib locks the block, reads its format, lets DibImage build the image, then
 * unlocks it. The constructor makes the widget 4 pixels wider and taller than the image so that
 * paintEvent can draw two one-pixel rectangles around it. Focus changes repaint the inner
 * rectangle, and Enter, Return, Space or an accepted left click emit activated with the control
 * id.
 */
#include "ui/viewer/TPictureView.h"

#include "mime/gif/DibLayout.h"
#include "ui/widgets/ControlId.h"

#include <QKeyEvent>
#include <QPainter>
#include <cstring>

namespace {

// The image of a locked bitmap block whose format has been read.
QImage DibImage(const char* bytes, const TDibFormat& format)
{
    // One-bit pixels map straight onto Qt's mono format; 4- and 8-bit pixels both become one byte
    // each, holding an index into the palette.
    const QImage::Format qtFormat =
        format.bitsPerPixel == 1 ? QImage::Format_Mono : QImage::Format_Indexed8;
    QImage image(int(format.width), int(format.height), qtFormat);
    if (image.isNull())
        return image;
    QList<QRgb> palette;
    // The palette follows the header at 4 bytes per entry, read as blue, green and red; the fourth
    // byte is skipped.
    const auto* entries = reinterpret_cast<const uint8_t*>(bytes + DibHeaderSize);
    for (uint32_t i = 0; i < format.colours; ++i)
        palette.append(qRgb(entries[4 * i + 2], entries[4 * i + 1], entries[4 * i]));
    image.setColorTable(palette);
    const auto* pixels = reinterpret_cast<const uint8_t*>(bytes + format.PixelOffset());
    for (uint32_t y = 0; y < format.height; ++y) {
        // The block's rows are read last first, so with a height of 3, image row 0 comes from
        // block row 2.
        const uint8_t* row = pixels + size_t(format.height - 1 - y) * format.bytesPerRow;
        uchar* line = image.scanLine(int(y));
        if (format.bitsPerPixel == 4) {
            for (uint32_t x = 0; x < format.width; ++x)
                line[x] = x % 2 ? row[x / 2] & 0x0F : row[x / 2] >> 4;
        } else {
            // Copies only the shorter of the block row and the image row, so that neither buffer
            // is overrun.
            std::memcpy(line, row, std::min<size_t>(format.bytesPerRow, image.bytesPerLine()));
        }
    }
    return image;
}

} // namespace

QImage ImageFromDib(TMemoryBlock& dib)
{
    const char* bytes = dib.LockBlock();
    TDibFormat format;
    QImage image;
    if (bytes && ReadDibFormat(dib, format))
        image = DibImage(bytes, format);
    // Unlocks even when the format could not be read, so each LockBlock is paired with one
    // UnlockBlock.
    dib.UnlockBlock();
    return image;
}

TPictureView::TPictureView(QWidget* parent, int id, TMemoryBlock dib)
    : QWidget(parent), picture(ImageFromDib(dib))
{
    SetControlId(this, id);
    setFocusPolicy(Qt::StrongFocus);
    resize(picture.width() + 4, picture.height() + 4);
}

void TPictureView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(2, 2, picture);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, width() - 1, height() - 1);
    painter.setPen(hasFocus() ? QColor(Qt::black) : QColor(192, 192, 192));
    painter.drawRect(1, 1, width() - 3, height() - 3);
}

void TPictureView::Activate()
{
    emit activated(ControlId(this));
}

void TPictureView::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) &&
        !event->isAutoRepeat()) {
        Activate();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TPictureView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Read before setFocus, because a click on an inactive viewer only brings it forward.
    const bool activating = !window()->isActiveWindow();
    setFocus(Qt::MouseFocusReason);
    // A press that only activates the viewer does not save the picture.
    if (activating) {
        window()->activateWindow();
        return;
    }
    Activate();
}

void TPictureView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void TPictureView::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}
