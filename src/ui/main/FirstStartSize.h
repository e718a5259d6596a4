#pragma once

#include <QSize>

// The client size of a start with no stored size: about two thirds of the
// screen's available area, so that the lists show their columns, but never
// smaller than the dialog template.
QSize FirstStartSize(const QSize& templateSize, const QSize& available);
