#pragma once

class QWidget;

// The main frame window, owner of every message box; null until it exists.
QWidget*& MainWindowHandle();
