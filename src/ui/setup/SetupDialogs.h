#pragma once

class QWidget;
class TFolderSet;
class TMailRuleSet;

// Waiting for the set-up dialogs: the options dialog (TOptions) and the mail
// rule list (TMailRuleListDialog). Until they exist they show nothing.

void RunOptionsDlg(QWidget* owner);
void RunMailRuleListDialog(QWidget* owner, TMailRuleSet& rules, const TFolderSet& folders);
