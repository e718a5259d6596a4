#include "Verbs.h"

const TToolVerb kToolVerbs[] = {
    {"config", "config", RunConfigVerb},
    {"scandate", "scandate CODE TEXT", RunScanDateVerb},
    {nullptr, nullptr, nullptr},
};
