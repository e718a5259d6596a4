#pragma once

class QComboBox;

// A combo box's height with its list dropped down, as dialog templates and
// anchors give it. Qt sizes the closed box itself; the dropped height decides
// how many rows the list shows.
void SetDroppedHeight(QComboBox* box, int height);
// The dropped height last set, or the box's own height when none was.
int DroppedHeight(const QComboBox* box);
