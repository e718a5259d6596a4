#include "core/diagnostics/Diagnostics.h"

#include "core/application/ApplicationValues.h"
#include "core/prompter/TPrompter.h"

#include <cstdio>
#include <cstdlib>
#include <execinfo.h>

namespace {

constexpr int MaxFrames = 64;
constexpr int ExitCodeFatal = 1;

// One line per frame, innermost first: code address, then what the symbol table says.
void WriteTraceback(FILE* log, void* const* frames, int count)
{
    char** symbols = backtrace_symbols(frames, count);
    for (int i = 0; i < count; ++i)
        std::fprintf(log, "%p %s\n", frames[i], symbols ? symbols[i] : "");
    std::free(symbols);
}

} // namespace

void LogRecord(const char* message)
{
    void* frames[MaxFrames];
    const int count = backtrace(frames, MaxFrames);
    // The traceback starts at the caller; how many frames of the unwinder and
    // of this function come before it depends on the build.
    int first = 0;
    while (first < count && frames[first] != __builtin_return_address(0))
        ++first;
    if (first == count)
        first = 0;
    FILE* log = std::fopen("vormel.log", "a");
    if (!log)
        return;
    std::fputs("\n", log);
    if (!AppTitle().IsEmpty())
        std::fprintf(log, "%s\n", AppTitle().CStr());
    if (message && *message)
        std::fprintf(log, "%s\n", message);
    std::fputs("Traceback:\n", log);
    WriteTraceback(log, frames + first, count - first);
    std::fputs("\n", log);
    std::fclose(log);
}

void FatalExit(const char* message, const char* detail)
{
    // A fault while reporting a fault (no memory for the box, say) must not recurse.
    static bool exiting = false;
    if (!exiting) {
        exiting = true;
        if (detail)
            LogRecord(detail);
        ThePrompter().ShowFatal(message);
    } else {
        std::fprintf(stderr, "%s\n", message);
    }
    std::fflush(nullptr);
    std::_Exit(ExitCodeFatal);
}

void OutOfMemory()
{
    FatalExit("Out of memory");
}
