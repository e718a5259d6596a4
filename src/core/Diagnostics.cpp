#include "core/Diagnostics.h"

#include "platform/TPrompter.h"
#include "uupc/ApplicationValues.h"

#include <cstdio>
#include <cstdlib>
#include <execinfo.h>

namespace {

constexpr int MaxFrames = 64;
constexpr int ExitCodeFatal = 1;

// One line per frame of the caller, innermost first: code address, then symbol.
void WriteTraceback(FILE* log)
{
    void* frames[MaxFrames];
    const int count = backtrace(frames, MaxFrames);
    char** symbols = backtrace_symbols(frames, count);
    // Frame 0 is this function and frame 1 LogRecord: the record starts at its caller.
    for (int i = 2; i < count; ++i)
        std::fprintf(log, "%p %s\n", frames[i], symbols ? symbols[i] : "");
    std::free(symbols);
}

} // namespace

void LogRecord(const char* message)
{
    FILE* log = std::fopen("vormel.log", "a");
    if (!log)
        return;
    std::fputs("\n", log);
    if (!AppTitle().IsEmpty())
        std::fprintf(log, "%s\n", AppTitle().CStr());
    if (message)
        std::fprintf(log, "%s\n", message);
    std::fputs("Traceback:\n", log);
    WriteTraceback(log);
    std::fputs("\n", log);
    std::fclose(log);
}

void FatalExit(const char* message, const char* detail)
{
    if (detail)
        LogRecord(detail);
    ThePrompter().ShowFatal(message);
    std::_Exit(ExitCodeFatal);
}

void OutOfMemory()
{
    FatalExit("Out of memory");
}
