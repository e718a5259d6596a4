#pragma once

// The diagnostic log "vormel.log" in the current directory, and the fatal exit.

// Appends one record: an empty line, the application title when known, the
// message when given, "Traceback:", one line per stack frame of the caller
// (code address first) and a closing empty line. When the log cannot be
// opened nothing is written.
void LogRecord(const char* message);

// Logs detail (when given), shows message through the prompter and ends the
// process at once.
[[noreturn]] void FatalExit(const char* message, const char* detail = nullptr);

// The fatal exit for exhausted memory; writes no log record.
[[noreturn]] void OutOfMemory();
