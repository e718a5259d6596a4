// Searching a listed in-box as the Find Messages window does: a subject search
// of the listed folder, and text searches reading every message on two
// threads. Runs in a UUPC environment (UUPCSYSRC, UUPCUSRRC), as vormel-tool
// does: bench_search FOLDER SUBJECT-WORD TEXT-WORD... Prints the times, the
// matches and the memory, one measure per line; bench/compare-search.sh runs
// it beside grep.

#include "FolderListing.h"

#include "news/spool/TNewsgroupFolders.h"
#include "rules/TMailRuleSet.h"
#include "search/TMessageSearch.h"
#include "store/folders/TFolderSet.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>

namespace {

// A line of /proc/self/status in MB, such as VmRSS or VmHWM.
double StatusMegabytes(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.compare(0, std::strlen(key), key) == 0 && line[std::strlen(key)] == ':')
            return std::stod(line.substr(std::strlen(key) + 1)) / 1024;
    }
    return 0;
}

// Makes VmHWM start again from the present size (Linux 4.0 on).
void ResetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The processor time of the process (all its threads) in seconds.
double ProcessorSeconds()
{
    return double(std::clock()) / CLOCKS_PER_SEC;
}

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void Search(const std::vector<TListMsg*>& rows, unsigned field, const char* word, unsigned threads,
            const char* what)
{
    TSearchQuery query;
    query.Add(field, word);
    const auto start = std::chrono::steady_clock::now();
    const double processor = ProcessorSeconds();
    TMessageSearch search(std::move(query));
    search.AddFolder(rows);
    size_t found = 0;
    search.Run(threads, [&found](const TSearchItem&) { ++found; });
    std::printf("%s search \"%s\": %zu found in %.3f s on %u threads (processor %.3f s)\n", what,
                word, found, Seconds(start), threads, ProcessorSeconds() - processor);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: bench_search FOLDER SUBJECT-WORD TEXT-WORD...\n");
        return 2;
    }
    TFolderSet set(std::make_unique<TNewsgroupFolders>());
    if (!BuildToolFolderSet(set))
        return 2;
    TFolder* folder = FindToolFolder(set, argv[1]);
    if (!folder)
        return 2;
    TMailRuleSet rules;
    rules.LoadAllRules(set);
    const auto start = std::chrono::steady_clock::now();
    const std::vector<TListMsg*> rows = ListRows(set, *folder, rules);
    const double listed = StatusMegabytes("VmRSS");
    std::printf("listed %zu rows in %.3f s, memory %.1f MB\n", rows.size(), Seconds(start), listed);
    ResetPeak();
    Search(rows, SearchField::Subject, argv[2], 1, "subject");
    for (int i = 3; i < argc; ++i)
        Search(rows, SearchField::Text, argv[i], 2, "text");
    const double peak = StatusMegabytes("VmHWM");
    std::printf("peak memory while searching %.1f MB, %.1f %% above the listing's %.1f MB\n", peak,
                (peak / listed - 1) * 100, listed);
    return 0;
}
