#pragma once

#include "core/strings/String.h"

// The application-wide values fixed during start-up and read everywhere else.
String& AppTitle();         // product name, a blank and major.minor
String& HelpFilePath();     // help pages beside the program
String& SettingsFilePath(); // VORMEL.INI in the UUPC Folders directory
