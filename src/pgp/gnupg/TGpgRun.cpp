/*
 * Runs gpg as a child process and collects what it writes. Run opens four pipes and a null input,
 * builds the command with the status and pass phrase descriptor numbers, and writes any pass
 * phrase before the start. It then closes the parent's copies of the child's ends, so end of file
 * on each read end comes only from gpg's side. Gather polls the three read ends while yielding to
 * the user interface, and StatusLinesOf keeps only the prefixed lines. HasStatus, StatusLines and
 * Report read what the last Run gathered, and each Run clears it first.
 */
#include "pgp/gnupg/TGpgRun.h"

#include "core/prompter/TPrompter.h"
#include "core/strings/Ansi.h"
#include "platform/files/SafeFile.h"
#include "uupc/programs/ExternalPrograms.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

constexpr int CodeOtherFailure = 31;
// Poll timeout while gpg runs: how long between checks of whether it has ended and yields to the
// user interface.
constexpr int PollMilliseconds = 10;
constexpr size_t MaxReportLength = 4000;
constexpr const char* StatusPrefix = "[GNUPG:] ";

// Both ends of a pipe, closed with the object unless handed on.
class TPipe
{
public:
    // O_CLOEXEC keeps the ends out of started programs unless the start hands them over; if pipe2
    // fails, both ends stay -1 and IsOpen is false.
    TPipe() { opened = ::pipe2(ends, O_CLOEXEC) == 0; }
    ~TPipe()
    {
        CloseRead();
        CloseWrite();
    }
    TPipe(const TPipe&) = delete;
    TPipe& operator=(const TPipe&) = delete;

    bool IsOpen() const { return opened; }
    int Read() const { return ends[0]; }
    int Write() const { return ends[1]; }
    void CloseRead() { Close(ends[0]); }
    void CloseWrite() { Close(ends[1]); }

private:
    // Setting -1 makes a second close, as from the destructor after an explicit one, do nothing.
    static void Close(int& fd)
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }

    int ends[2] = {-1, -1};
    bool opened = false;
};

// A descriptor the parent reads from while the child runs, and what it gathered.
struct TSource
{
    int fd;
    std::string* target;
};

// Reads what is there now; false once the writer has closed its end.
bool ReadAvailable(TSource& source)
{
    char chunk[4096];
    for (;;) {
        const ssize_t n = ::read(source.fd, chunk, sizeof chunk);
        if (n > 0) {
            source.target->append(chunk, size_t(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // Reached on end of file (n is 0) or a read error, which both return false; EAGAIN means
        // only that the pipe is empty for now, so the source stays polled.
        return n < 0 && errno == EAGAIN;
    }
}

// Gathers the child's output until it has ended. The pipes are read while it
// runs so that a talkative gpg never blocks on a full pipe; once it has ended
// everything it wrote is in the pipes, so a program it left running with the
// write end open cannot keep the wait going.
void Gather(TStartedProgram& program, std::vector<TSource>& sources)
{
    std::vector<pollfd> polled;
    for (const TSource& source : sources) {
        ::fcntl(source.fd, F_SETFL, ::fcntl(source.fd, F_GETFL) | O_NONBLOCK);
        polled.push_back({source.fd, POLLIN, 0});
    }
    for (;;) {
        // Sampled before poll, so the pass after gpg has ended uses a zero timeout and only drains
        // what is left.
        const bool running = IsStillRunning(program);
        const int ready = ::poll(polled.data(), polled.size(), running ? PollMilliseconds : 0);
        for (size_t i = 0; i < polled.size(); ++i) {
            if (polled[i].fd >= 0 && polled[i].revents != 0 && !ReadAvailable(sources[i]))
                polled[i].fd = -1;
        }
        const bool allClosed =
            std::all_of(polled.begin(), polled.end(), [](const pollfd& p) { return p.fd < 0; });
        // Example: gpg has ended but its output pipe still holds data, so poll reports it ready
        // and another pass reads more; the loop stops once a zero-timeout poll finds nothing or
        // every pipe is at end of file.
        if (!running && (ready <= 0 || allClosed))
            return;
        if (running)
            ThePrompter().YieldToOthers();
    }
}

// Keeps the status lines without their prefix, in order, and the last line counts even without a
// newline. Example: "[GNUPG:] NEWSIG", "other" and "[GNUPG:] GOODSIG K N" on three lines give
// "NEWSIG" and "GOODSIG K N".
std::vector<std::string> StatusLinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        if (line.compare(0, std::strlen(StatusPrefix), StatusPrefix) == 0)
            lines.push_back(line.substr(std::strlen(StatusPrefix)));
        start = end + 1;
    }
    return lines;
}

String Number(int value)
{
    return String::Format("%d", value);
}

} // namespace

TGpgRun::TGpgRun(const String& program, const String& homeDirectory)
    : program(program), homeDirectory(homeDirectory)
{
}

int TGpgRun::Run(const std::vector<String>& arguments, const String* passPhrase)
{
    output.clear();
    errors.clear();
    statusLines.clear();
    TPipe outputPipe;
    TPipe errorPipe;
    TPipe statusPipe;
    TPipe passPhrasePipe;
    // gpg's standard input is the null device, so it gets end of file instead of waiting on the
    // user's input.
    const int input = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (!outputPipe.IsOpen() || !errorPipe.IsOpen() || !statusPipe.IsOpen() ||
        !passPhrasePipe.IsOpen() || input < 0) {
        if (input >= 0)
            ::close(input);
        return CodeOtherFailure;
    }
    std::vector<String> command{program, "--batch", "--no-tty", "--status-fd",
                                Number(statusPipe.Write())};
    if (!homeDirectory.IsEmpty()) {
        command.push_back("--homedir");
        command.push_back(homeDirectory);
    }
    TChildDescriptors descriptors;
    descriptors.input = input;
    descriptors.output = outputPipe.Write();
    descriptors.error = errorPipe.Write();
    descriptors.inherited.push_back(statusPipe.Write());
    if (passPhrase) {
        command.insert(command.end(), {"--pinentry-mode", "loopback", "--passphrase-fd",
                                       Number(passPhrasePipe.Read())});
        descriptors.inherited.push_back(passPhrasePipe.Read());
        // A pass phrase is far shorter than a pipe holds: written before the start, it never
        // blocks.
        WriteAll(passPhrasePipe.Write(), passPhrase->CStr(), passPhrase->Length());
        WriteAll(passPhrasePipe.Write(), "\n", 1);
    }
    // Closed before the start in every case, so gpg reads end of file right after the phrase
    // instead of waiting for more.
    passPhrasePipe.CloseWrite();
    command.insert(command.end(), arguments.begin(), arguments.end());
    TStartedProgram started = StartProgram(command, descriptors);
    ::close(input);
    // The parent drops its copies of the child's write ends; otherwise its own open ends would
    // keep the read ends from ever reaching end of file.
    outputPipe.CloseWrite();
    errorPipe.CloseWrite();
    statusPipe.CloseWrite();
    passPhrasePipe.CloseRead();
    // Below StartSucceeded gpg never ran, so the start result is returned and nothing is gathered.
    if (started.code < StartSucceeded)
        return started.code;
    std::string status;
    std::vector<TSource> sources{
        {outputPipe.Read(), &output}, {errorPipe.Read(), &errors}, {statusPipe.Read(), &status}};
    Gather(started, sources);
    statusLines = StatusLinesOf(status);
    return started.code;
}

// The keyword must be the whole first word: GOODSIG matches "GOODSIG K N" and "GOODSIG" but not
// "GOODSIGX".
bool TGpgRun::HasStatus(const char* keyword) const
{
    const size_t length = std::strlen(keyword);
    for (const std::string& line : statusLines) {
        if (line.compare(0, length, keyword) == 0 && (line.size() == length || line[length] == ' '))
            return true;
    }
    return false;
}

String TGpgRun::Report() const
{
    std::string text = errors;
    // Error output of only blanks and line ends counts as none, and the status lines are used
    // instead.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        text.clear();
        for (const std::string& line : statusLines)
            text += line + "\n";
    }
    if (text.size() > MaxReportLength)
        text.resize(MaxReportLength);
    return String(Utf8ToAnsi(SubString(text.data(), unsigned(text.size()))).TrimRight());
}
