#pragma once

#include "core/strings/String.h"

// Display names of folders and the folder files they map to.

// The settings section that keeps display names that differ from their defaults.
inline constexpr char FolderNamesSection[] = "Vormel Folder Names";

// Byte for byte equal (where == of String ignores letter case).
bool IsSameText(const SubString& a, const SubString& b);
// The display name a folder file's base name gives: in the ANSI set, lower
// case with a capital first letter.
String DefaultDisplayName(const SubString& baseName);
// A folder file's base name: its file name without MailExt.
String FolderBaseName(const SubString& path);
// The base name a display name asks for: its first eight ASCII letters and
// digits, lower case with a capital first letter.
String CandidateBaseName(const SubString& displayName);
// The folder file in the Folders directory for a folder of that display
// name; baseName receives its base name. A candidate that another file has
// taken is numbered ("~1", "~2", ...), unless it is currentBase, the base name
// of the folder being renamed. Empty when the name has no letter or digit.
String FolderPathFor(const SubString& displayName, const SubString& currentBase, String& baseName);
// Keeps the display name of the folder file baseName in the settings, or
// removes the key when the name is the default one (or empty).
void StoreDisplayName(const SubString& baseName, const SubString& displayName);
// Removes the display name of the folder file baseName from the settings.
void ForgetDisplayName(const SubString& baseName);
