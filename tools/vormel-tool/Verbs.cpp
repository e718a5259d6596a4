#include "Verbs.h"

const TToolVerb kToolVerbs[] = {
    {"config", "config", RunConfigVerb},
    {"folders", "folders", RunFoldersVerb},
    {"message", "message FILE", RunMessageVerb},
    {"scandate", "scandate CODE TEXT", RunScanDateVerb},
    {nullptr, nullptr, nullptr},
};
