#pragma once

#include "core/strings/String.h"

class QWidget;
class TFolder;
class TFolderListBox;

// The small modal dialogs of the main window.

// TAddFolderDlg: true with the name typed.
bool RunAddFolderDlg(QWidget* owner, String& name);
// TRenameFolderDlg, starting with the current name: true with the new one.
bool RunRenameFolderDlg(QWidget* owner, String& name);
// TMoveMessageDlg over the folders that take messages from source: the
// folder chosen, or null.
TFolder* RunMoveMessageDlg(QWidget* owner, const TFolderListBox& folders, const TFolder* source);
// TAboutBox, modal.
void RunAboutBox(QWidget* owner);
