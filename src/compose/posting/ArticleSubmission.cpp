#include "compose/posting/ArticleSubmission.h"

#include "compose/submission/RmailProgram.h"
#include "core/diagnostics/MessageBoxes.h"
#include "core/prompter/TPrompter.h"
#include "news/spool/SpoolAccess.h"
#include "news/spool/TNewsFolderSet.h"
#include "platform/files/TempFiles.h"
#include "uupc/config/UupcConfiguration.h"
#include "uupc/programs/ExternalPrograms.h"

#include <algorithm>
#include <fcntl.h>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int SendErrorCaption = 4192;
constexpr int ProblemSendingText = 4195;
constexpr int UuxFailedText = 4276;

// uux -C MAILSERV!rnews < NODENAME!PATH: rnews on the news server reads a
// copy of the file, taken before uux ends.
std::vector<String> UuxArguments(const SubString& path)
{
    const UupcConfiguration& configuration = TheUupcConfiguration();
    return {"uux", "-C", configuration.MailServ() + "!rnews", "<",
            configuration.nodename() + "!" + path};
}

// A file for a program's error output, already unlinked, so that nothing is
// left behind; -1 when none could be had (the output then goes to ours).
int AnonymousFile()
{
    const String path = TempFileName("uux", ".err");
    if (path.IsEmpty())
        return -1;
    const int fd = ::open(path.CStr(), O_RDWR | O_CLOEXEC);
    ::unlink(path.CStr());
    return fd;
}

// The detail for the "problem sending" message: ":\n" and the first line
// of the error output, or "." when there was none.
String ErrorDetail(int errors)
{
    if (errors < 0 || ::lseek(errors, 0, SEEK_SET) != 0)
        return ".";
    const String line = FirstLineOf(errors).Trim();
    return line.IsEmpty() ? String(".") : ":\n" + line;
}

// Runs uux on the article file and waits for it; true when uux took it.
// Otherwise the problem has been shown: that uux could not be started, or
// the first line of what it wrote to its error output.
bool Transmit(const SubString& path)
{
    const int errors = AnonymousFile();
    TChildDescriptors descriptors;
    descriptors.error = errors;
    int status = 0;
    const int started = RunAndWait(UuxArguments(path), descriptors, status);
    ThePrompter().SetWaitCursor(false);
    const bool taken = started >= StartSucceeded && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (started < StartSucceeded)
        ErrorBox(UuxFailedText, SendErrorCaption, {String::Format("%d", started)});
    else if (!taken)
        ErrorBox(ProblemSendingText, SendErrorCaption, {ErrorDetail(errors)});
    if (errors >= 0)
        ::close(errors);
    return taken;
}

void NoteCrossPost(const std::vector<TNewsFolder*>& groups, const SubString& messageId,
                   const std::vector<int64_t>& numbers)
{
    std::vector<THistoryCopy> copies;
    for (size_t i = 0; i < groups.size(); ++i) {
        if (numbers[i] >= 0) {
            const String& name = groups[i]->GroupName();
            copies.push_back({std::string_view(name.Text(), name.Length()), numbers[i]});
        }
    }
    if (copies.size() > 1)
        groups.front()->Set().AppendHistoryLine(messageId, copies);
}

} // namespace

bool UseBareLineFeeds(const SubString& path)
{
    std::string text;
    if (!ReadWholeFile(path, text))
        return false;
    std::string converted;
    converted.reserve(text.size());
    for (char c : text) {
        while (c == '\n' && !converted.empty() && converted.back() == '\r')
            converted.pop_back();
        converted += c;
    }
    if (converted.size() == text.size())
        return true;
    std::ofstream out(String(path).CStr(), std::ios::binary | std::ios::trunc);
    out.write(converted.data(), std::streamsize(converted.size()));
    out.close();
    return bool(out);
}

bool SubmitArticle(const std::vector<TNewsFolder*>& groups, const SubString& messageId,
                   const SubString& path, std::vector<int64_t>& numbers)
{
    numbers.clear();
    // uux goes first: when it fails, no group holds a copy yet, and sending
    // the article again does not store it twice.
    const bool transmit = std::any_of(groups.begin(), groups.end(),
                                      [](const TNewsFolder* group) { return !group->IsLocal(); });
    if (transmit && !Transmit(path))
        return false;
    bool stored = false;
    for (TNewsFolder* group : groups) {
        numbers.push_back(group->Set().StoreArticle(*group, path));
        stored = stored || numbers.back() >= 0;
    }
    NoteCrossPost(groups, messageId, numbers);
    ThePrompter().SetWaitCursor(false);
    if (!transmit && !stored) {
        ErrorBox(ProblemSendingText, SendErrorCaption, {"."});
        return false;
    }
    ::unlink(String(path).CStr());
    return true;
}
