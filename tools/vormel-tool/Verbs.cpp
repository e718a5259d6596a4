/*
 * Defines the table the tool's command line dispatches through, with one entry per verb.
 */
#include "Verbs.h"

// Ends with an all-null entry, so a lookup walks the names until it reaches null; each usage
// string starts with its verb's own name.
const TToolVerb kToolVerbs[] = {
    {"act", "act FOLDER read|delete|move|undo ROW... [--to FOLDER]", RunActVerb},
    {"addresses", "addresses [FOLDER...]", RunAddressesVerb},
    {"cancel", "cancel GROUP ROW", RunCancelVerb},
    {"compose", "compose KIND [FOLDER ROW] [OPTIONS] (--print | --hold | --send)", RunComposeVerb},
    {"config", "config", RunConfigVerb},
    {"find",
     "find [--from T] [--to T] [--subject T] [--text T] [--any T] [--all | --mail | --news | "
     "FOLDER...]",
     RunFindVerb},
    {"folders", "folders", RunFoldersVerb},
    {"list", "list FOLDER", RunListVerb},
    {"message", "message FILE", RunMessageVerb},
    {"rules", "rules [FOLDER]", RunRulesVerb},
    {"save", "save FOLDER ROW ITEM PATH", RunSaveVerb},
    {"scandate", "scandate CODE TEXT", RunScanDateVerb},
    {"show", "show FOLDER ROW [--raw]", RunShowVerb},
    {"store-article", "store-article GROUP FILE", RunStoreArticleVerb},
    {"view", "view FOLDER ROW ITEM", RunViewVerb},
    {"viewer", "viewer TYPE", RunViewerVerb},
    {nullptr, nullptr, nullptr},
};
