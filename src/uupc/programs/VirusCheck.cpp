#include "uupc/programs/VirusCheck.h"

#include "core/diagnostics/PendingError.h"
#include "platform/files/FileSystem.h"
#include "uupc/programs/ExternalPrograms.h"

#include <cstdio>

namespace {

constexpr int CouldNotRun = 4274;
constexpr int VirusFound = 4212;
const SubString FilePlaceholder = "*.*";

// The command as text (for the message) and as words (for the start). The file
// name is never split or interpreted: it takes the place of "*.*" inside its
// word, or comes last as a word of its own.
struct TScanCommand
{
    String text;
    std::vector<String> words;
};

TScanCommand BuildScanCommand(const SubString& scanner, const SubString& path)
{
    TScanCommand command;
    const int at = scanner.Find(FilePlaceholder);
    if (at < 0) {
        command.text = scanner + " " + path;
        command.words = SplitCommandLine(scanner);
        command.words.push_back(path);
        return command;
    }
    const auto position = static_cast<unsigned>(at);
    command.text = scanner.Left(position) + path + scanner.Mid(position + FilePlaceholder.Length());
    command.words = SplitCommandLine(scanner);
    for (String& word : command.words) {
        const int in = word.Find(FilePlaceholder);
        if (in >= 0) {
            const auto p = static_cast<unsigned>(in);
            word = word.Left(p) + path + word.Mid(p + FilePlaceholder.Length());
            break;
        }
    }
    return command;
}

} // namespace

bool VirusCheck(const SubString& path, const SubString& scanner, const SubString& extensions)
{
    if (scanner.Trim().IsEmpty() || extensions.Find(FileExtension(path)) < 0)
        return false;
    const TScanCommand command = BuildScanCommand(scanner, path);
    const String file(path);
    if (RunAndWait(command.words) < StartSucceeded) {
        SetPendingError(CouldNotRun, command.text);
        std::remove(file.CStr());
        return true;
    }
    if (FileSize(file.CStr()) > 0)
        return false;
    SetPendingError(VirusFound);
    return true;
}
