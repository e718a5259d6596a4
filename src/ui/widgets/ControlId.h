#pragma once

class QWidget;

// Numeric control ids, kept on every control because help tables, command
// routing and the viewer's open/save buttons are keyed by them.
void SetControlId(QWidget* control, int id);
// The id of a control; 0 when it has none.
int ControlId(const QWidget* control);
// The control of a dialog with this id, or nullptr.
QWidget* FindControl(const QWidget* dialog, int id);
