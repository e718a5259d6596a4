#pragma once

#include "core/strings/String.h"

#include <functional>
#include <string>

// Opening the files of the news spool, which UUPC programs may hold or
// rewrite at any moment.

// Runs open (which returns a descriptor, or -1 with errno set) until it
// succeeds. A sharing or protection error is retried silently up to 100
// times, yielding to other programs in between; after that, and for any other
// error, the user is told which group and file could not be reached and may
// try again or give up. Returns the descriptor, or -1 when the user gave up.
int SpoolAccessRetry(const SubString& groupName, const SubString& path,
                     const std::function<int()>& open);
// Opens path for reading through SpoolAccessRetry.
int OpenSpoolFile(const SubString& groupName, const SubString& path);
// Reads the whole file open as fd into text; false on a read error.
bool ReadDescriptor(int fd, std::string& text);
// Reads the whole file at path into text, opened through OpenSpoolFile;
// false when the user gave up or it could not be read.
bool ReadSpoolFile(const SubString& groupName, const SubString& path, std::string& text);
// Reads the whole file without asking anybody; false when it cannot be read.
bool ReadWholeFile(const SubString& path, std::string& text);
// The path of a spool file of a fixed name: the entry of the directory of that
// name ignoring letter case when there is one, else directory/name.
String SpoolFilePath(const SubString& directory, const SubString& name);
