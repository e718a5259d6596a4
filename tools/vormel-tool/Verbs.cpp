#include "Verbs.h"

const TToolVerb kToolVerbs[] = {
    {"act", "act FOLDER read|delete|move|undo ROW... [--to FOLDER]", RunActVerb},
    {"config", "config", RunConfigVerb},
    {"folders", "folders", RunFoldersVerb},
    {"list", "list FOLDER", RunListVerb},
    {"message", "message FILE", RunMessageVerb},
    {"scandate", "scandate CODE TEXT", RunScanDateVerb},
    {"store-article", "store-article GROUP FILE", RunStoreArticleVerb},
    {nullptr, nullptr, nullptr},
};
