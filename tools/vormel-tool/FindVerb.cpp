/*
 * Runs a message search from the command line. Term options fill one query, and the folders come
 * either from the names given (duplicates dropped) or from one scope option. Each folder is listed
 * with every mail rule loaded, and its rows are added to the search. The search runs on as many
 * threads as the hardware reports. The matches are gathered as folder and row indexes, sorted, and
 * printed through the same row printer the list verb uses.
 */
#include "FolderListing.h"
#include "Verbs.h"

#include "core/strings/Ansi.h"
#include "news/spool/TNewsgroupFolders.h"
#include "rules/TMailRuleSet.h"
#include "search/TMessageSearch.h"
#include "store/folders/TFolderSet.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <thread>
#include <utility>

namespace {

int FindUsage()
{
    std::fprintf(stderr, "usage: vormel-tool find [--from T] [--to T] [--subject T] [--text T] "
                         "[--any T] [--all | --mail | --news | FOLDER...]\n");
    return ToolFailure;
}

// The field of a term option; false for any other argument.
bool TermField(const char* option, unsigned& field)
{
    // Each term option maps to one SearchField value. An option not in this table falls through to
    // the scope and folder checks.
    static const std::pair<const char*, unsigned> options[] = {{"--from", SearchField::Sender},
                                                               {"--to", SearchField::Recipients},
                                                               {"--subject", SearchField::Subject},
                                                               {"--text", SearchField::Text},
                                                               {"--any", SearchField::Any}};
    for (const auto& [name, value] : options) {
        if (std::strcmp(option, name) == 0) {
            field = value;
            return true;
        }
    }
    return false;
}

// The scope of a scope option; false for any other argument.
bool ScopeOption(const char* option, TSearchScope& scope)
{
    if (std::strcmp(option, "--all") == 0)
        scope = TSearchScope::Everything;
    else if (std::strcmp(option, "--mail") == 0)
        scope = TSearchScope::MailFolders;
    else if (std::strcmp(option, "--news") == 0)
        scope = TSearchScope::Newsgroups;
    else
        return false;
    return true;
}

} // namespace

// Searches the folders as the Find Messages window does and prints one line
// per match, in folder-list and list order: the folder's name, its row number
// in the list verb's output, and that row. Exit 0 when something was found,
// 1 when nothing was, 2 on a mistake.
int RunFindVerb(int argc, char** argv)
{
    TSearchQuery query;
    std::vector<const char*> folderNames;
    int scopes = 0;
    TSearchScope scope = TSearchScope::Everything;
    for (int i = 1; i < argc; ++i) {
        unsigned field = 0;
        if (TermField(argv[i], field)) {
            // A term option needs a following text, and query.Add may refuse it. Either case is a
            // usage error.
            if (i + 1 == argc || !query.Add(field, argv[i + 1]))
                return FindUsage();
            ++i;
        } else if (ScopeOption(argv[i], scope)) {
            ++scopes;
        } else if (argv[i][0] == '-') {
            return FindUsage();
        } else {
            folderNames.push_back(argv[i]);
        }
    }
    // At least one term is required, at most one scope option is allowed, and a scope option
    // cannot be combined with folder names.
    if (query.IsEmpty() || scopes > 1 || (scopes && !folderNames.empty()))
        return FindUsage();

    TFolderSet set(std::make_unique<TNewsgroupFolders>());
    if (!BuildToolFolderSet(set))
        return ToolFailure;
    std::vector<TFolder*> folders;
    for (const char* name : folderNames) {
        TFolder* folder = FindToolFolder(set, name);
        if (!folder)
            return ToolFailure;
        // A folder named twice is searched once, so its matches are not printed twice.
        if (std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
    }
    // With no names, the scope chooses the folders. Without a scope option that is Everything.
    if (folderNames.empty())
        folders = ScopeFolders(set, scope, nullptr);

    TMailRuleSet rules;
    rules.LoadAllRules(set);
    TMessageSearch search(std::move(query));
    // Each folder's listed rows are kept here so that a match's folder and row indexes can be
    // turned back into the row to print.
    std::vector<std::vector<TListMsg*>> listed;
    for (TFolder* folder : folders) {
        listed.push_back(ListRows(set, *folder, rules));
        search.AddFolder(listed.back());
    }
    std::vector<std::pair<unsigned, unsigned>> matches;
    // hardware_concurrency may return 0, so at least one thread is asked for.
    search.Run(
        std::max(1u, std::thread::hardware_concurrency()),
        [&matches](const TSearchItem& item) { matches.emplace_back(item.folder, item.row); });
    // Sorting the pairs orders them by folder index and then by row, so the output follows
    // folder-list and list order whatever order Run reports them in.
    std::sort(matches.begin(), matches.end());
    for (const auto& [folder, row] : matches) {
        const String name = AnsiToUtf8(folders[folder]->Name());
        // The row index is printed 1-based, so index 0 appears as 1, the same number the act verb
        // takes.
        std::printf("%s\t%u\t", name.CStr(), row + 1);
        PrintListRow(*listed[folder][row]);
    }
    // Exit 0 when at least one match was found and 1 when none were. Usage and lookup errors
    // return earlier with ToolFailure.
    return matches.empty() ? 1 : 0;
}
