#pragma once

class QLineEdit;

// The folder-name field of the add and rename dialogs: at most 20
// characters, each typed one kept only as far as the DOS character set of
// the folder files' names holds it.
void SetUpFolderNameField(QLineEdit& field);
