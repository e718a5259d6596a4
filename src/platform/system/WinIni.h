#pragma once

#include "core/strings/String.h"

// The Windows-wide profile: "win.ini" in the user's configuration directory
// ($XDG_CONFIG_HOME/vormel, by default ~/.config/vormel); empty when the user
// has no home directory.
String WinIniPath();

// What the system answers for a WIN.INI key that the file does not hold:
// [intl] sLanguage, sShortDate and sTime from the locale.
bool SystemProfileAnswer(const SubString& section, const SubString& key, String& value);
