/*
 * Option and mail-rule dialog entry points; each returns without further action.
 */
#include "ui/SetupDialogs.h"

void RunOptionsDlg(QWidget*) {}

void RunMailRuleListDialog(QWidget*, TMailRuleSet&, const TFolderSet&) {}
