#pragma once

#include "core/strings/String.h"

// One UUCP job waiting in the spool: its command file and the two files it
// names, the data file (the message) and the execute file.
struct TOutboxJob
{
    String commandFile;
    String dataFile;
    String executeFile;
};

// Reads the command file of a job for host from the spool directory. Every
// "S" line names a file: a destination beginning with "D" the data file, one
// beginning with "X" the execute file; the file lies in the spool under its
// spool name mapped to a DOS name, or under the source name when there is no
// spool name. Names that would leave the spool directory are ignored. False
// when the file cannot be read or names no data file.
bool ReadOutboxJob(const SubString& commandFile, const SubString& spoolDir, const SubString& host,
                   TOutboxJob& job);
