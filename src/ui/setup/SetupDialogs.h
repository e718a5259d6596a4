#pragma once

class QWidget;
class TFolderSet;
class TMailRuleSet;

// Waiting for the mail rule list (TMailRuleListDialog): until it exists it
// shows nothing.

// The options dialog (TOptions): shows the open one or opens it, modeless.
void RunOptionsDlg(QWidget* owner);
void RunMailRuleListDialog(QWidget* owner, TMailRuleSet& rules, const TFolderSet& folders);
