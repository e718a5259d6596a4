#pragma once

#include "core/strings/String.h"

struct StringTableEntry;

// Where LoadText learns the user-interface language, 0 to 14. The settings
// layer installs its reader at start-up; until then every text is English.
void SetLanguageSource(int (*languageIndex)());

// The user-visible text with this string-table number (at most 1023
// characters): its translation at id + 1000 * the language index when the
// table has a non-empty one, else the text itself; empty when the table has neither.
String LoadText(int id);

// LoadText for a given language index and string table.
String LoadTextFrom(int id, int languageIndex, const StringTableEntry* (*find)(int id));
