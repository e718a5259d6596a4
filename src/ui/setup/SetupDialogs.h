#pragma once

class QWidget;

// The options dialog (TOptions): shows the open one or opens it, modeless.
void RunOptionsDlg(QWidget* owner);
