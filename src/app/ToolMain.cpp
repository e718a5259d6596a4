// vormel-tool: the program's subsystems on the command line, for scripts and tests.
#include "Verbs.h"

#include "Version.h"
#include "compose/services/TComposeServices.h"
#include "core/application/ApplicationValues.h"
#include "uupc/startup/Startup.h"

#include <cstdio>
#include <cstring>

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: vormel-tool VERB [ARGUMENTS]\nverbs:\n");
    for (const TToolVerb* verb = kToolVerbs; verb->name; ++verb)
        std::fprintf(stderr, "  %s\n", verb->usage);
    return ToolFailure;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return Usage();
    AppTitle() = BuildAppTitle(VersionMajor, VersionMinor);
    InstallComposeServices();
    for (const TToolVerb* verb = kToolVerbs; verb->name; ++verb) {
        if (std::strcmp(verb->name, argv[1]) == 0)
            return verb->run(argc - 1, argv + 1);
    }
    return Usage();
}
