#include "FolderListing.h"
#include "Verbs.h"

#include "news/spool/TNewsgroupFolders.h"
#include "rules/TMailRuleSet.h"
#include "store/folders/TFolderSet.h"

#include <cstdio>

// Lists the folder of the given display name as the main window does and
// prints one row per line in list order: the mark, the thread depth, the
// date, sender and subject columns, separated by tabs, in UTF-8.
int RunListVerb(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vormel-tool list FOLDER\n");
        return ToolFailure;
    }
    TFolderSet set(std::make_unique<TNewsgroupFolders>());
    if (!BuildToolFolderSet(set))
        return ToolFailure;
    TFolder* folder = FindToolFolder(set, argv[1]);
    if (!folder)
        return ToolFailure;
    TMailRuleSet rules;
    rules.LoadAllRules(set);
    for (TListMsg* summary : ListRows(set, *folder, rules))
        PrintListRow(*summary);
    return 0;
}
