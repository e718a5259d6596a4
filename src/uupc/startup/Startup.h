#pragma once

#include "core/strings/String.h"

// The pieces of start-up that need no window.

// Product text, a blank and major.minor.
String BuildAppTitle(unsigned major, unsigned minor);
// The help file beside the program: its directory (or drive) and "VORMEL.HLP".
String BuildHelpFilePath(const SubString& programPath);
// VORMEL.INI in the given UUPC Folders directory.
String BuildSettingsFilePath(const SubString& folders);
