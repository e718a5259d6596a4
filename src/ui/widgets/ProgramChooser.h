#pragma once

#include "core/strings/String.h"

class QWidget;

// Asks for a program with the toolkit's file dialog: "Programs" shows the
// folders and the files that may be run, "All files" everything. The dialog
// starts in the folder of the program named by the command line in path (a
// system folder of programs when it names none) and offers help when the
// dialog it is opened from set a common-dialog help context. True with the
// chosen file's path.
bool ChooseProgram(QWidget* owner, const String& title, String& path);
