#include "ui/setup/SetupDialogs.h"

void RunOptionsDlg(QWidget*) {}

void RunMailRuleListDialog(QWidget*, TMailRuleSet&, const TFolderSet&) {}
