/*
 * Carries out one action (read, delete, move with `--to`, or undo) on chosen rows of a folder. It
 * checks the arguments, builds the tool's folder set, loads every mail rule and lists the folder.
 * Each 1-based row number is then mapped to that row's summary in the list. The action runs on the
 * summaries in the order the rows were given, and a single Commit at the end stores the folder.
 */
#include "FolderListing.h"
#include "Verbs.h"

#include "news/spool/TNewsgroupFolders.h"
#include "rules/TMailRuleSet.h"
#include "store/folders/StatusChanges.h"
#include "store/folders/TFolderSet.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Prints the command syntax and returns ToolFailure, so every argument mistake exits with the same
// code.
int Usage()
{
    std::fprintf(stderr,
                 "usage: vormel-tool act FOLDER read|delete|move|undo ROW... [--to FOLDER]\n");
    return ToolFailure;
}

// A row number from 1 to count; 0 when the text is none.
unsigned RowNumber(const char* text, size_t count)
{
    char* end = nullptr;
    const unsigned long row = std::strtoul(text, &end, 10);
    // The digit test rejects text that strtoul would still accept, such as "-1" or " 3", and *end
    // rejects trailing text such as "3x". With count 5, "5" gives 5, while "6" and "0" give 0.
    if (*text < '0' || *text > '9' || *end || row == 0 || row > count)
        return 0;
    return unsigned(row);
}

} // namespace

// Lists the folder as the list verb does, applies the action to the rows
// given (1-based, in list order), then commits the folder as leaving it does.
int RunActVerb(int argc, char** argv)
{
    if (argc < 4)
        return Usage();
    const char* action = argv[2];
    const bool move = std::strcmp(action, "move") == 0;
    if (!move && std::strcmp(action, "read") != 0 && std::strcmp(action, "delete") != 0 &&
        std::strcmp(action, "undo") != 0)
        return Usage();
    std::vector<const char*> rowTexts;
    const char* targetName = nullptr;
    // A "--to" with a following argument takes that argument as the target. A "--to" at the very
    // end is kept as a row text, so it later fails either the move check or the row lookup.
    for (int i = 3; i < argc; ++i) {
        if (std::strcmp(argv[i], "--to") == 0 && i + 1 < argc)
            targetName = argv[++i];
        else
            rowTexts.push_back(argv[i]);
    }
    // A move must name a target, and no other action may name one.
    if (rowTexts.empty() || move != (targetName != nullptr))
        return Usage();

    TFolderSet set(std::make_unique<TNewsgroupFolders>());
    if (!BuildToolFolderSet(set))
        return ToolFailure;
    TFolder* folder = FindToolFolder(set, argv[1]);
    TFolder* target = targetName ? FindToolFolder(set, targetName) : nullptr;
    if (!folder || (move && !target))
        return ToolFailure;
    TMailRuleSet rules;
    rules.LoadAllRules(set);
    const std::vector<TListMsg*> rows = ListRows(set, *folder, rules);
    std::vector<TListMsg*> chosen;
    // Every row is resolved before any action runs, so one bad row number stops the verb with
    // nothing changed.
    for (const char* text : rowTexts) {
        const unsigned row = RowNumber(text, rows.size());
        if (row == 0) {
            std::fprintf(stderr, "no row %s in %s\n", text, argv[1]);
            return ToolFailure;
        }
        chosen.push_back(rows[row - 1]);
    }
    for (TListMsg* summary : chosen) {
        if (move)
            MoveSummary(*summary, *folder, *target);
        else if (std::strcmp(action, "read") == 0)
            MarkSummaryRead(*summary);
        else if (std::strcmp(action, "delete") == 0)
            DeleteSummary(*summary);
        else
            UndoSummary(*summary);
    }
    // A failed commit exits 1, which keeps it apart from argument and lookup errors, which return
    // ToolFailure.
    return folder->Commit() ? 0 : 1;
}
