#pragma once

#include "core/String.h"

#include <cstddef>

// Writing files so that a crash at any moment leaves either the old or the new
// contents in place, never a missing or partial file.

// Writes all bytes, retrying after interruptions; false on any error.
bool WriteAll(int fd, const char* data, size_t size);
// Makes a completed rename or link in the file's directory survive a crash.
void SyncDirectoryOf(const SubString& path);
// Replaces path with the given bytes through a new file in the same
// directory (flushed to disk, then renamed over it); keeps the old file's mode.
bool WriteFileAtomically(const SubString& path, const char* data, size_t size);
// Puts the finished, flushed file newPath in the place of path. With a backup
// path, the old contents become the backup first (an earlier backup goes);
// path exists throughout, holding the old or the new contents.
bool ReplaceFile(const SubString& newPath, const SubString& path, const SubString& backupPath);
