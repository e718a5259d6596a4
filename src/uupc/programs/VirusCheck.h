#pragma once

#include "core/strings/String.h"

// Runs the user's virus scanner on a file about to be opened, when its
// extension is among those to scan. True means the file must not be used; the
// reason is then the pending error.
bool VirusCheck(const SubString& path);
// The same with the scanner command and extension list given.
bool VirusCheck(const SubString& path, const SubString& scanner, const SubString& extensions);
