/*
 * Starts other programs straight from argument vectors with posix_spawnp, with no shell, and
 * reports each start as a code that StartErrorText can turn into a user-visible text. A failed
 * spawn's error number is mapped to a code below StartSucceeded. RunAndWait polls IsStillRunning,
 * yielding to the prompter between polls, until the child has ended. Detached programs go into one
 * process-wide list: each StartProgram call reaps those that have ended, and
 * WaitForDetachedPrograms blocks until the rest have ended. SplitCommandLine and QuoteCommandWord
 * form a pair: a quoted word splits back to itself.
 */
#include "uupc/programs/ExternalPrograms.h"

#include "core/diagnostics/MessageBoxes.h"
#include "core/prompter/TPrompter.h"
#include "core/texts/Language.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Passed to every spawn, so children get this process's current environment.
extern char** environ;

namespace {

// The start codes the header lists; each is below StartSucceeded.
constexpr int CodeNotExecutable = 0;
constexpr int CodeFileNotFound = 2;
constexpr int CodePathNotFound = 3;
constexpr int CodeAccessDenied = 5;
constexpr int CodeOutOfMemory = 8;
constexpr int CodeOtherFailure = 31;
// Microseconds: 10000 is 10 ms between polls in RunAndWait.
constexpr useconds_t PollInterval = 10000;

// Takes the error number that posix_spawnp returns, or ENOMEM when the file actions could not be
// set up. E2BIG, an argument list too long, counts as out of memory, and any unlisted error gives
// 31.
int StartCodeOf(int error)
{
    switch (error) {
    case ENOENT:
        return CodeFileNotFound;
    case ENOTDIR:
        return CodePathNotFound;
    case EACCES:
    case EPERM:
        return CodeAccessDenied;
    case ENOMEM:
    case E2BIG:
        return CodeOutOfMemory;
    case ENOEXEC:
        return CodeNotExecutable;
    default:
        return CodeOtherFailure;
    }
}

// Programs opened through the desktop run on; they are reaped when they end.
std::vector<pid_t>& DetachedPrograms()
{
    // A function-local static, built on first use and shared by StartDetached,
    // ReapDetachedPrograms and WaitForDetachedPrograms.
    static std::vector<pid_t> pids;
    return pids;
}

void ReapDetachedPrograms()
{
    auto& pids = DetachedPrograms();
    // waitpid returns 0 while the child runs, which keeps it in the list. It returns the pid once
    // the child is reaped, or -1 when it cannot be waited for, and both drop it.
    std::erase_if(pids, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

// The file actions that give a child its descriptors; false when they could not be set up.
bool PrepareDescriptors(posix_spawn_file_actions_t& actions, const TChildDescriptors& descriptors)
{
    // The array index is the target descriptor: 0 input, 1 output, 2 error.
    const int standard[] = {descriptors.input, descriptors.output, descriptors.error};
    for (int target = 0; target < 3; ++target) {
        // A negative entry adds no action, so the child shares this program's stream.
        if (standard[target] >= 0 &&
            ::posix_spawn_file_actions_adddup2(&actions, standard[target], target) != 0)
            return false;
    }
    // Duplicating a descriptor onto itself clears its close-on-exec flag in the child.
    for (int fd : descriptors.inherited) {
        if (::posix_spawn_file_actions_adddup2(&actions, fd, fd) != 0)
            return false;
    }
    return true;
}

} // namespace

std::vector<String> SplitCommandLine(const SubString& line)
{
    std::vector<String> words;
    String word;
    bool inWord = false;
    // The quote character that is open, or 0 outside quotes.
    char quote = 0;
    for (unsigned i = 0; i < line.Length(); ++i) {
        const char c = line[i];
        if (quote) {
            if (c == quote)
                quote = 0;
            else if (c == '\\' && quote == '"' && i + 1 < line.Length() &&
                     (line[i + 1] == '"' || line[i + 1] == '\\'))
                word += SubString(&line.Text()[++i], 1);
            else
                word += SubString(&line.Text()[i], 1);
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            if (inWord)
                words.push_back(word);
            word = "";
            inWord = false;
        } else {
            // Set before the quote test, so "" yields one empty word rather than none.
            inWord = true;
            if (c == '"' || c == '\'')
                quote = c;
            else if (c == '\\' && i + 1 < line.Length())
                word += SubString(&line.Text()[++i], 1);
            else
                word += SubString(&line.Text()[i], 1);
        }
    }
    // Also keeps the last word when its quote was never closed.
    if (inWord)
        words.push_back(word);
    return words;
}

// Example: say "hi" becomes "say \"hi\"" with the outer quotes added. An empty word becomes "",
// which SplitCommandLine reads back as one empty word.
String QuoteCommandWord(const SubString& word)
{
    bool plain = !word.IsEmpty();
    for (unsigned i = 0; i < word.Length() && plain; ++i)
        plain = std::strchr(" \t\r\n\"'\\", word[i]) == nullptr;
    if (plain)
        return word;
    String quoted = "\"";
    for (unsigned i = 0; i < word.Length(); ++i) {
        if (word[i] == '"' || word[i] == '\\')
            quoted += "\\";
        quoted += word.Mid(i, 1);
    }
    return quoted + "\"";
}

TStartedProgram StartProgram(const std::vector<String>& arguments)
{
    return StartProgram(arguments, TChildDescriptors());
}

// Reaps ended detached children first, so they do not stay around as zombies between starts. An
// empty list or an empty program name gives code 2 without spawning anything.
TStartedProgram StartProgram(const std::vector<String>& arguments,
                             const TChildDescriptors& descriptors)
{
    ReapDetachedPrograms();
    TStartedProgram program;
    if (arguments.empty() || arguments[0].IsEmpty()) {
        program.code = CodeFileNotFound;
        return program;
    }
    std::vector<char*> argv;
    for (const String& argument : arguments)
        argv.push_back(const_cast<char*>(argument.CStr()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    // A file-actions object that cannot be created is reported as out of memory (code 8).
    if (::posix_spawn_file_actions_init(&actions) != 0) {
        program.code = CodeOutOfMemory;
        return program;
    }
    int error = PrepareDescriptors(actions, descriptors) ? 0 : ENOMEM;
    if (error == 0)
        error = ::posix_spawnp(&program.pid, argv[0], &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    program.code = error == 0 ? StartSucceeded : StartCodeOf(error);
    // Marks the failed start as not running, so IsStillRunning returns false at once.
    if (error != 0)
        program.pid = -1;
    return program;
}

// Retries waitpid when a signal interrupts it. A result of 0 means the child still runs. Any other
// result, an ended child whose wait status is now in status or an error, sets pid to -1, so later
// calls return false without waiting again.
bool IsStillRunning(TStartedProgram& program)
{
    if (program.pid < 0)
        return false;
    pid_t result;
    do {
        result = ::waitpid(program.pid, &program.status, WNOHANG);
    } while (result < 0 && errno == EINTR);
    if (result == 0)
        return true;
    program.pid = -1;
    return false;
}

int RunAndWait(const std::vector<String>& arguments)
{
    int status = 0;
    return RunAndWait(arguments, TChildDescriptors(), status);
}

// A failed start has pid -1, so the loop never runs and the start code comes back at once. In that
// case status keeps the default 0.
int RunAndWait(const std::vector<String>& arguments, const TChildDescriptors& descriptors,
               int& status)
{
    TStartedProgram program = StartProgram(arguments, descriptors);
    while (IsStillRunning(program)) {
        ThePrompter().YieldToOthers();
        ::usleep(PollInterval);
    }
    status = program.status;
    return program.code;
}

// Split only, with no shell: there is no redirection, globbing or variable expansion.
int RunAndWait(const SubString& commandLine)
{
    return RunAndWait(SplitCommandLine(commandLine));
}

// Only a successfully started child is recorded for reaping.
int StartDetached(const std::vector<String>& arguments)
{
    const TStartedProgram program = StartProgram(arguments);
    if (program.pid > 0)
        DetachedPrograms().push_back(program.pid);
    return program.code;
}

// Blocks on each recorded child in turn, retrying on EINTR, then empties the list.
void WaitForDetachedPrograms()
{
    for (pid_t pid : DetachedPrograms()) {
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    DetachedPrograms().clear();
}

// The file stays one word and is never split; only the parameters are split and appended after it.
// The result is the start of xdg-open itself, not of the program it opens.
int ShellOpen(const SubString& file, const SubString& parameters)
{
    std::vector<String> arguments{"xdg-open", file};
    for (String& word : SplitCommandLine(parameters))
        arguments.push_back(word);
    return StartDetached(arguments);
}

// Codes without a text of their own, such as 31, are formatted into text 4225 with the number.
String StartErrorText(int code)
{
    switch (code) {
    case CodeNotExecutable:
        return LoadText(4220);
    case CodeFileNotFound:
        return LoadText(4221);
    case CodePathNotFound:
        return LoadText(4222);
    case CodeAccessDenied:
        return LoadText(4224);
    case CodeOutOfMemory:
        return LoadText(4223);
    default:
        return FormatText(4225, {String::Format("%d", code)});
    }
}
