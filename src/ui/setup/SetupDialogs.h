#pragma once

class QWidget;

// Waiting for the options dialog (TOptions). Until it exists it shows nothing.

void RunOptionsDlg(QWidget* owner);
