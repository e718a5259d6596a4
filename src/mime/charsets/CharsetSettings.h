#pragma once

#include "core/strings/String.h"

// The character-set settings of the settings file.

// The "CharacterSet" setting: the charset of text that names none.
String DefaultCharset();
// The "CharacterSet Fonts" value for a charset name (the setting's keys are
// upper case); empty when the charset has none.
String CharsetFontsSetting(const SubString& charset);
