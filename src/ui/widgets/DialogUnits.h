#pragma once

#include <QRect>

class QFont;

// Dialog templates place controls in dialog units: a quarter of the average
// character width across, an eighth of the character height down.
struct TDialogBaseUnits
{
    int x = 8;  // average width of the letters, in pixels
    int y = 16; // height of the character cell, in pixels
};

// The base units of a font: the average width of the 52 letters of the
// alphabet (rounded) and the height of its character cell.
TDialogBaseUnits DialogBaseUnits(const QFont& font);

int DialogUnitsToPixelsX(int units, const TDialogBaseUnits& base);
int DialogUnitsToPixelsY(int units, const TDialogBaseUnits& base);
int PixelsToDialogUnitsX(int pixels, const TDialogBaseUnits& base);
int PixelsToDialogUnitsY(int pixels, const TDialogBaseUnits& base);
// A template rectangle (position and extent in dialog units) in pixels; each
// of the four numbers is converted on its own, as the dialog manager does.
QRect MapDialogRect(int x, int y, int cx, int cy, const TDialogBaseUnits& base);
