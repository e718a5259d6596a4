/*
 * Builds start-up strings: the window title, the help file path beside the program, and the
 * settings file path.
 */
#include "uupc/startup/Startup.h"

#include "core/texts/Language.h"
#include "platform/files/FileSystem.h"

namespace {
constexpr int ProductText = 4001;
constexpr int HelpFileText = 4002;
} // namespace

String BuildAppTitle(unsigned major, unsigned minor)
{
    return LoadText(ProductText) + String::Format(" %u.%u", major & 0xFFFF, minor & 0xFFFF);
}

String BuildHelpFilePath(const SubString& programPath)
{
    const SubString name = BaseName(programPath);
    SubString directory = programPath.Left(programPath.Length() - name.Length());
    // When no directory comes before the name but the path starts with a drive such as "C:", the
    // drive alone becomes the prefix.
    if (directory.IsEmpty() && programPath.Length() >= 2 && programPath[1] == ':')
        directory = programPath.Left(2);
    return directory + LoadText(HelpFileText);
}

String BuildSettingsFilePath(const SubString& folders)
{
    return JoinPath(folders, "VORMEL.INI");
}
