#pragma once

#include "core/strings/String.h"

#include <QPoint>
#include <QSize>

class QFontMetrics;
class QPainter;
class QWidget;

// Text of windows and controls as the program's strings, and drawing of views.

// The text of a dialog's control, at most 255 characters.
String FromDialogItem(const QWidget* dialog, int controlId);
// The whole text of a window or control.
String FromWindowText(const QWidget* window);
// Size of a view drawn with tabs expanded and no prefix processing; an empty
// view measures zero wide and one line high.
QSize TextExtent(const QFontMetrics& metrics, const SubString& text);
// Draws a view with its top left corner at position, without prefix processing.
void DrawText(QPainter& painter, QPoint position, const SubString& text);
