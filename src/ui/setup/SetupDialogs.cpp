#include "ui/setup/SetupDialogs.h"

void RunOptionsDlg(QWidget*) {}
