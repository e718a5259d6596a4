#include "FolderListing.h"
#include "Verbs.h"

#include "core/application/ApplicationValues.h"
#include "mime/viewers/MimeViewers.h"
#include "uupc/config/UupcConfiguration.h"
#include "uupc/startup/Startup.h"

#include <cstdio>
#include <cstring>

// Prints the viewer look-up of a MIME type: kind, program, extension and the
// type's description, separated by tabs. The configured viewers come from the
// settings file of the UUPC configuration, when one can be found.
int RunViewerVerb(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vormel-tool viewer TYPE\n");
        return ToolFailure;
    }
    UupcConfiguration& configuration = TheUupcConfiguration();
    TUupcError ignored;
    if (configuration.Locate(ignored) && configuration.Read(ignored))
        SettingsFilePath() = BuildSettingsFilePath(configuration.Folders());
    const SubString type(argv[1], unsigned(std::strlen(argv[1])));
    String program;
    String extension;
    String description;
    String filter;
    const int kind = DescribeType(type, program, extension, description, filter);
    std::printf("%d\t%s\t%s\t%s\n", kind, ToolUtf8(program, SubString()).CStr(),
                ToolUtf8(extension, SubString()).CStr(), ToolUtf8(description, SubString()).CStr());
    return 0;
}
