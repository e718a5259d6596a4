/*
 * Reads a widget's text by checking which Qt widget class it is, and measures and draws text views
 * with the painter's font metrics. FromDialogItem finds the control by id and cuts its text to 255
 * characters, while DrawText sizes its rectangle with TextExtent so that drawing and measuring
 * agree.
 */
#include "ui/widgets/WindowText.h"

#include "ui/widgets/ControlId.h"
#include "ui/widgets/QtText.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

constexpr unsigned MaxDialogItemLength = 255;

// Checked in this order; a widget matching none of these classes falls back to its window title.
QString TextOf(const QWidget* window)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(window))
        return edit->text();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(window))
        return plain->toPlainText();
    if (const auto* rich = qobject_cast<const QTextEdit*>(window))
        return rich->toPlainText();
    if (const auto* combo = qobject_cast<const QComboBox*>(window))
        return combo->currentText();
    if (const auto* label = qobject_cast<const QLabel*>(window))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(window))
        return button->text();
    return window->windowTitle();
}

} // namespace

String FromDialogItem(const QWidget* dialog, int controlId)
{
    const QWidget* control = FindControl(dialog, controlId);
    // An id with no matching control gives an empty string.
    if (!control)
        return String();
    return FromQString(TextOf(control)).Left(MaxDialogItemLength);
}

String FromWindowText(const QWidget* window)
{
    return FromQString(TextOf(window));
}

QSize TextExtent(const QFontMetrics& metrics, const SubString& text)
{
    if (text.IsEmpty())
        return QSize(0, metrics.height());
    // Tabs are expanded in the measurement, as DrawText does when drawing.
    const QRect bounds = metrics.boundingRect(QRect(), Qt::TextExpandTabs, ToQString(text));
    // The height is at least one line, even for text that measures lower.
    return QSize(bounds.width(), std::max(bounds.height(), metrics.height()));
}

void DrawText(QPainter& painter, QPoint position, const SubString& text)
{
    const QFontMetrics metrics = painter.fontMetrics();
    // The rectangle is exactly the measured extent, so the text fits it as TextExtent measured.
    painter.drawText(QRect(position, TextExtent(metrics, text)), Qt::TextExpandTabs,
                     ToQString(text));
}
