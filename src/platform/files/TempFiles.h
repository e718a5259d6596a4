#pragma once

#include "core/strings/String.h"

// The program's private work directory inside TEMP (else TMPDIR, else /tmp),
// one per user with mode 0700, created on first use; ends in "/". Empty when
// no safe directory can be had.
String TempDirectory();
// A new empty file in the work directory, created exclusively with mode 0600;
// prefix starts its name. Empty when it cannot be created.
String TempFileName(const char* prefix = "MAIL", const char* extension = "");
