#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QPainter;

// The "Enhanced" look of a font: the text is drawn black on white, without
// the toolkit's own smoothing, in a font twice the display size, and each
// 2 x 2 block of that drawing becomes one pixel of five shades between the
// back and the text colour. Draws text with its top-left corner at (x, top),
// lineHeight pixels high; returns the width drawn.
int DrawSmoothedText(QPainter& painter, int x, int top, int lineHeight, const QString& text,
                     const QFont& doubledFont, QColor textColor, QColor backColor);
// The width DrawSmoothedText takes for the text.
int SmoothedTextWidth(const QString& text, const QFont& doubledFont);
