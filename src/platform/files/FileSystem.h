#pragma once

#include "core/dates/DateTime.h"
#include "core/lists/TStringList.h"
#include "core/strings/String.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// What identifies one state of a file's contents: a file "has changed" when
// its modification time, at full precision, or its size differs.
struct TFileStamp
{
    int64_t seconds = 0;
    int64_t nanoseconds = 0;
    int64_t size = -1; // -1: the file could not be examined

    bool Exists() const { return size >= 0; }
    friend bool operator==(const TFileStamp&, const TFileStamp&) = default;
};

TFileStamp FileStamp(const char* path);
// Modification time of a file; 0 when it cannot be examined.
TTime FileTime(const char* path);
// The file can be examined.
bool FileExists(const char* path);
// The file's size; 0 when it cannot be examined.
int64_t FileSize(const char* path);
// The characters after the last full stop; empty without one or when a
// directory separator follows it.
SubString FileExtension(const SubString& name);
bool IsDirectory(const char* path);
// Opens a regular file for reading; -1 for anything else, errno telling why
// (EISDIR for a directory, EINVAL for a device, pipe or socket), so that a
// name given by the user never blocks the program or reads without end.
int OpenRegularFile(const char* path);
// The whole contents of a regular file of at most maxSize bytes; false
// otherwise, errno telling why (EFBIG for a larger file).
bool ReadSmallFile(const char* path, size_t maxSize, std::vector<char>& contents);
String CurrentDirectory();
// The full path of the running program file.
String ProgramPath();
// The full path of a program as a search of the PATH directories finds it (a
// name with a "/" is taken as it is); empty when no executable file has that name.
String FindProgram(const SubString& name);
// Joins a directory and a name with "/".
String JoinPath(const SubString& directory, const SubString& name);
// The last component of a path; both "/" and "\" separate components.
SubString BaseName(const SubString& path);
// The path of a file with a name the program fixes: directory/name when that
// exists, else the entry of the directory whose name matches ignoring case,
// else empty.
String FindFixedName(const SubString& directory, const SubString& name);
// The names of the regular files in directory that match a DOS file pattern
// ("*" any run of characters, "?" one character, letter case ignored), in
// directory order.
TStringList FindFiles(const SubString& directory, const SubString& pattern);
// The pattern test of FindFiles.
bool MatchesFilePattern(const SubString& name, const SubString& pattern);
