#pragma once

#include "core/String.h"

// Typed access to the program's settings file (SettingsFilePath). A value
// equal to its default is never stored: writing it removes the key.

String ReadString(const char* section, const char* key, const char* defaultValue);
int ReadInt(const char* section, const char* key, int defaultValue);
long ReadLong(const char* section, const char* key, long defaultValue);
bool ReadBool(const char* section, const char* key, bool defaultValue);
// The names of all keys of the section, each followed by a NUL byte.
String ReadKeys(const char* section);
bool HasSection(const char* section);

// defaultValue nullptr: always write.
void WriteString(const char* section, const char* key, const SubString& value,
                 const char* defaultValue);
void WriteInt(const char* section, const char* key, int value, int defaultValue);
void WriteLong(const char* section, const char* key, long value, long defaultValue);
void WriteBool(const char* section, const char* key, bool value, bool defaultValue);
void DeleteKey(const char* section, const char* key);
void DeleteSection(const char* section);

// The Windows-wide profile (WIN.INI), answered from the system where the file is silent.
String ReadProfileString(const char* section, const char* key, const char* defaultValue);
// An international setting: the registry first, then WIN.INI section "Intl".
String ReadIntlString(const char* key, const char* defaultValue, unsigned size);
