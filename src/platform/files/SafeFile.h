#pragma once

#include "core/strings/String.h"

#include <cstddef>
#include <cstdint>

// Writing files so that a crash at any moment leaves either the old or the new
// contents in place, never a missing or partial file.

// Writes all bytes, retrying after interruptions; false on any error.
bool WriteAll(int fd, const char* data, size_t size);
// Makes a completed rename or link in the file's directory survive a crash.
void SyncDirectoryOf(const SubString& path);
// Replaces path with the given bytes through a new file in the same
// directory (flushed to disk, then renamed over it); keeps the old file's mode.
bool WriteFileAtomically(const SubString& path, const char* data, size_t size);
// Makes backupPath hold path's present contents (a hard link where the file
// system allows, else a flushed copy); an earlier backup goes first.
bool MakeBackup(const SubString& path, const SubString& backupPath);
// Copies the bytes [from, to) of the file open as source to the end of the
// file open as target; false on any error.
bool CopyBytes(int source, int64_t from, int64_t to, int target);
// Renames from to to unless something of that name exists already.
bool RenameWithoutReplacing(const SubString& from, const SubString& to);
// Puts the finished, flushed file newPath in the place of path. With a backup
// path, the old contents become the backup first (an earlier backup goes);
// path exists throughout, holding the old or the new contents.
bool ReplaceFile(const SubString& newPath, const SubString& path, const SubString& backupPath);
