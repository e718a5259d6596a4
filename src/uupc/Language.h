#pragma once

#include "core/String.h"

struct StringTableEntry;

// The user-interface language, 0 to 14, from WIN.INI [intl] sLanguage, read
// afresh on each call; 0 (English) for any language without translated texts.
int LanguageIndex();

// The user-visible text with this string-table number (at most 1023
// characters): its translation at id + 1000 * LanguageIndex() when the table
// has a non-empty one, else the text itself; empty when the table has neither.
String LoadText(int id);

// LoadText for a given language index and string table.
String LoadTextFrom(int id, int languageIndex, const StringTableEntry* (*find)(int id));
