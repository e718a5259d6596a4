#pragma once

#include "core/strings/String.h"

#include <vector>

// Typed access to the program's settings file (SettingsFilePath). A value
// equal to its default is never stored: writing it removes the key. Each
// helper reads the file afresh; each change replaces it at once.

// At most 255 characters; a missing key gives the default.
String ReadString(const char* section, const char* key, const char* defaultValue);
// A missing key, text without leading digits or a number out of range gives the default.
int ReadInt(const char* section, const char* key, int defaultValue);
long ReadLong(const char* section, const char* key, long defaultValue);
// "Yes" and "True" in any letter case and non-zero numbers are true; a missing
// key gives the default.
bool ReadBool(const char* section, const char* key, bool defaultValue);
// The names of all keys of the section, each followed by a NUL byte, at most 2048 bytes.
String ReadKeys(const char* section);
// ReadKeys as a list of names.
std::vector<String> ReadKeyNames(const char* section);
// The section has at least one key.
bool HasSection(const char* section);

// defaultValue nullptr: always write; else a value equal to it ignoring case removes the key.
void WriteString(const char* section, const char* key, const SubString& value,
                 const char* defaultValue);
void WriteInt(const char* section, const char* key, int value, int defaultValue);
void WriteLong(const char* section, const char* key, long value, long defaultValue);
// Stored as "Yes" or "No".
void WriteBool(const char* section, const char* key, bool value, bool defaultValue);
void DeleteKey(const char* section, const char* key);
void DeleteSection(const char* section);

// The Windows-wide profile (WIN.INI), answered from the system where the file
// is silent; at most 255 characters.
String ReadProfileString(const char* section, const char* key, const char* defaultValue);
// An international setting of at most size characters: the registry first,
// then WIN.INI section "Intl".
String ReadIntlString(const char* key, const char* defaultValue, unsigned size);
