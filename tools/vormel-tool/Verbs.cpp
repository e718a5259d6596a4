#include "Verbs.h"

const TToolVerb kToolVerbs[] = {
    {"config", "config", RunConfigVerb},
    {nullptr, nullptr, nullptr},
};
