#pragma once

#include "core/String.h"

// The file-dialog filter offered when content of a MIME type is saved:
// pairs of description and pattern, each ended by a NUL, the last pair for
// all files.
String FilterForType(const SubString& type);

// Asks where to save content of a MIME type, proposing name; name becomes
// the chosen path (ANSI). False when the user cancels or chooses no name.
bool AskSaveFileName(const SubString& type, String& name);
