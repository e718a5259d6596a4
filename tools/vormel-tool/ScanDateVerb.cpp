#include "Verbs.h"

#include "core/dates/DateTime.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

// Scans TEXT with CODE into a zeroed broken-down time and prints the fields,
// then the time value ParseDate gives for the same text (0: no date).
int RunScanDateVerb(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: vormel-tool scandate CODE TEXT\n");
        return ToolFailure;
    }
    InitTimeZone();
    const char* code = argv[1];
    const SubString text(argv[2], static_cast<unsigned>(std::strlen(argv[2])));
    std::tm tm{};
    const int count = ScanDate(text, code, tm);
    std::printf("count=%d tm=%04d-%02d-%02d %02d:%02d:%02d\n", count, tm.tm_year + 1900,
                tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    std::printf("time=%" PRId64 "\n", ParseDate(text, code));
    return 0;
}
