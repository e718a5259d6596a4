/*
 * The vormel-rmail program. It reads "-t -F FILE" and the UUPC configuration, then runs the
 * submission command with the file as its standard input and its standard error on a pipe. It
 * keeps the first error line, waits for the command and reads its exit status. On acceptance the
 * file is removed. Otherwise a two-line record is appended to the rmail log, whose " RMAIL: "
 * marker and stamp width RmailLogDetail in MailSubmission relies on.
 */
#include "compose/submission/RmailProgram.h"

#include "core/dates/DateTime.h"
#include "platform/files/FileSystem.h"
#include "platform/files/SafeFile.h"
#include "uupc/config/UupcConfiguration.h"
#include "uupc/programs/ExternalPrograms.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Cap on the characters kept from the transport's first error line.
constexpr unsigned MaxLine = 253;
constexpr int Taken = 0;
constexpr int NotTaken = 1;
constexpr int UsageMistake = 2;

// The file named by "-F FILE"; "-t" (recipients from the header) is what
// this program always does.
bool ParseArguments(const std::vector<String>& arguments, String& file)
{
    // Index 0 is the program name. A trailing "-F" with no value falls through to the failure. A
    // repeated "-F" keeps the last file.
    for (size_t i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == "-F" && i + 1 < arguments.size())
            file = arguments[++i];
        else if (arguments[i] != "-t")
            return false;
    }
    // No "-F" leaves file empty, which counts as a usage mistake.
    return !file.IsEmpty();
}

String SendmailCommand()
{
    const char* command = std::getenv("VORMEL_SENDMAIL");
    // An empty VORMEL_SENDMAIL counts as unset.
    return command && *command ? String(command) : String(DefaultSendmailCommand);
}

// How the transport ended, in words; empty when it took the message.
String ExitReason(const String& command, int status)
{
    // An exit status of 0 gives the empty string, which callers read as accepted.
    if (WIFEXITED(status))
        return WEXITSTATUS(status) == 0
                   ? String()
                   : String::Format("the mail transport ended with exit status %d: ",
                                    WEXITSTATUS(status)) +
                         command;
    if (WIFSIGNALED(status))
        return String::Format("the mail transport was ended by signal %d: ", WTERMSIG(status)) +
               command;
    return "the mail transport ended abnormally: " + command;
}

// Appends the reason and the detail line to the rmail log.
void LogFailure(const String& reason, const String& detail)
{
    // 12 characters wide, matching the StampLength that the reader strips.
    const String stamp = FormatTime(Now(), "%m/%d-%H:%M ");
    const String lines =
        stamp + "RMAIL: " + reason + "\n" + stamp + (detail.IsEmpty() ? reason : detail) + "\n";
    const int fd = ::open(RmailLogPath().CStr(), O_WRONLY | O_APPEND | O_CREAT, 0600);
    // When the log cannot be opened the failure goes unrecorded, but the exit status still reports
    // it.
    if (fd < 0)
        return;
    WriteAll(fd, lines.CStr(), lines.Length());
    ::close(fd);
}

// Runs the transport on the file; empty when it took the message, else the
// reason, with its first line of error output in detail.
String Transport(const String& file, String& detail)
{
    const String command = SendmailCommand();
    const int input = ::open(file.CStr(), O_RDONLY | O_CLOEXEC);
    if (input < 0)
        return "cannot read " + file + ": " + std::strerror(errno);
    int errors[2];
    if (::pipe2(errors, O_CLOEXEC) != 0) {
        ::close(input);
        return String("cannot start the mail transport: ") + std::strerror(errno);
    }
    TChildDescriptors descriptors;
    descriptors.input = input;
    descriptors.error = errors[1];
    TStartedProgram transport = StartProgram(SplitCommandLine(command), descriptors);
    ::close(input);
    ::close(errors[1]);
    // Reads all error output before waiting, so the transport never blocks on a full pipe.
    detail = FirstLineOf(errors[0]);
    ::close(errors[0]);
    if (transport.code < StartSucceeded)
        return "cannot start the mail transport " + command + ": " + StartErrorText(transport.code);
    int status = 0;
    // waitpid is retried when a signal interrupts it.
    while (::waitpid(transport.pid, &status, 0) < 0 && errno == EINTR) {
    }
    return ExitReason(command, status);
}

} // namespace

String RmailLogPath()
{
    return JoinPath(TheUupcConfiguration().SpoolDir(), "rmail.log");
}

String FirstLineOf(int fd)
{
    std::string first;
    bool complete = false;
    char buffer[4096];
    ssize_t count;
    // Reads to end of file, retrying on EINTR; any other read error ends the loop.
    while ((count = ::read(fd, buffer, sizeof buffer)) != 0) {
        if (count < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        // Once a newline is seen, later bytes are read but dropped. Carriage returns and
        // characters past 253 are dropped too.
        for (ssize_t i = 0; i < count && !complete; ++i) {
            if (buffer[i] == '\n')
                complete = true;
            else if (buffer[i] != '\r' && first.size() < MaxLine)
                first += buffer[i];
        }
    }
    return String(unsigned(first.size()), first.data());
}

int RunRmail(const std::vector<String>& arguments)
{
    String file;
    if (!ParseArguments(arguments, file)) {
        std::cerr << "usage: vormel-rmail -t -F FILE\n";
        return UsageMistake;
    }
    // Sets the time zone so the log stamps use local time.
    InitTimeZone();
    UupcConfiguration& configuration = TheUupcConfiguration();
    TUupcError error;
    // Read runs only after Locate succeeds; either one fills error for the message.
    if (!configuration.Locate(error) || !configuration.Read(error)) {
        std::cerr << "vormel-rmail: " << error.FormattedText() << "\n";
        return NotTaken;
    }
    String detail;
    const String reason = Transport(file, detail);
    if (!reason.IsEmpty()) {
        LogFailure(reason, detail);
        return NotTaken;
    }
    // Removed only after the transport accepted the message; a failed removal still counts as
    // taken.
    std::remove(file.CStr());
    return Taken;
}
