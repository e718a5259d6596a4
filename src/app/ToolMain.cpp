// vormel-tool: the program's subsystems on the command line, for scripts and tests.
#include "TToolPrompter.h"
#include "Verbs.h"

#include "Version.h"
#include "compose/services/TComposeServices.h"
#include "core/application/ApplicationValues.h"
#include "uupc/startup/Startup.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: vormel-tool [--passphrase-fd N] VERB [ARGUMENTS]\nverbs:\n");
    for (const TToolVerb* verb = kToolVerbs; verb->name; ++verb)
        std::fprintf(stderr, "  %s\n", verb->usage);
    return ToolFailure;
}

// The descriptor of "--passphrase-fd N": -1 without the option, -2 when N is
// not a descriptor number. Takes the option off the arguments.
int TakePassPhraseFd(int& argc, char**& argv)
{
    if (argc < 2 || std::strcmp(argv[1], "--passphrase-fd") != 0)
        return -1;
    if (argc < 3)
        return -2;
    char* end = nullptr;
    const long fd = std::strtol(argv[2], &end, 10);
    if (end == argv[2] || *end != '\0' || fd < 0 || fd > 1023)
        return -2;
    argc -= 2;
    argv += 2;
    return int(fd);
}

} // namespace

int main(int argc, char** argv)
{
    const int passPhraseFd = TakePassPhraseFd(argc, argv);
    if (argc < 2 || passPhraseFd == -2)
        return Usage();
    TToolPrompter prompter(passPhraseFd);
    AppTitle() = BuildAppTitle(VersionMajor, VersionMinor);
    InstallComposeServices();
    for (const TToolVerb* verb = kToolVerbs; verb->name; ++verb) {
        if (std::strcmp(verb->name, argv[1]) == 0)
            return verb->run(argc - 1, argv + 1);
    }
    return Usage();
}
