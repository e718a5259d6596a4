#pragma once

#include "core/strings/String.h"

// The scanner command nobody set: none, so nothing is scanned.
inline constexpr const char* DefaultVirusScanner = "";
// The extensions scanned unless the user set others.
inline constexpr const char* DefaultScanExtensions = "exe com ovl dll drv doc dot xls xlt bas";

// Runs the user's virus scanner on a file about to be opened, when a scanner
// is set and the file's extension is among those to scan. True means the file
// must not be used; the reason is then the pending error.
bool VirusCheck(const SubString& path);
// The same with the scanner command and extension list given.
bool VirusCheck(const SubString& path, const SubString& scanner, const SubString& extensions);
