// A UUPC mailbox of 100 000 messages in separator form: loading it, reloading
// it after new mail arrived (the merge that keeps every message's state) and
// rewriting it after one message was deleted.

#include "core/dates/DateTime.h"
#include "mime/streams/FolderLines.h"
#include "store/files/TUserMailbox.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// Sets both the size of the generated file and the first number given to messages appended in
// ReloadAfterNewMail.
constexpr int MessageCount = 100000;

std::string Message(int n)
{
    // Subject and Message-ID carry n, and the body has 5 + n % 20 lines, so message sizes cycle
    // through 20 lengths; n = 23 gives 8 lines.
    std::string message = std::string(MailboxSeparator) +
                          "\r\nFrom: \"Sender Name\" <sender@example.org>\r\n"
                          "To: user@example.org\r\nSubject: message " +
                          std::to_string(n) +
                          "\r\nDate: Mon, 12 Jan 1998 10:20:30 +0100\r\nMessage-ID: <" +
                          std::to_string(n) + "@example.org>\r\n\r\n";
    for (int line = 0; line < 5 + n % 20; ++line)
        message += "This line of the body is about as long as a line of mail is.\r\n";
    return message;
}

// The mailbox in a temporary directory, removed when the program ends.
class TMailboxFile
{
public:
    TMailboxFile()
    {
        const char* temp = std::getenv("TMPDIR");
        std::string pattern = std::string(temp ? temp : "/tmp") + "/vormel-bench-XXXXXX";
        // mkdtemp replaces the XXXXXX inside the buffer, which is why pattern itself becomes the
        // directory name.
        directory = ::mkdtemp(pattern.data()) ? pattern : std::string();
        path = directory + "/mailbox.spb";
        std::ofstream out(path, std::ios::binary);
        for (int n = 0; n < MessageCount; ++n)
            out << Message(n);
    }
    ~TMailboxFile()
    {
        // rmdir removes only an empty directory, so both files must be gone first.
        for (const std::string& file : {path, path + ".new"})
            std::remove(file.c_str());
        ::rmdir(directory.c_str());
    }

    std::string directory;
    std::string path;
};

const TMailboxFile& MailboxFile()
{
    // Built once on first call and shared by all three benchmarks; messages appended by
    // ReloadAfterNewMail stay in the file for the benchmarks after it.
    static const TMailboxFile file;
    return file;
}

void LoadMailbox(benchmark::State& state)
{
    InitTimeZone();
    TUserMailbox mailbox(nullptr, MailboxFile().path.c_str());
    for (auto _ : state)
        benchmark::DoNotOptimize(mailbox.LoadMessages());
    // kIsRate divides by the elapsed time: iterations times 100000 per second.
    state.counters["messages/s"] =
        benchmark::Counter(double(state.iterations()) * MessageCount, benchmark::Counter::kIsRate);
}

void ReloadAfterNewMail(benchmark::State& state)
{
    InitTimeZone();
    const std::string& path = MailboxFile().path;
    TUserMailbox mailbox(nullptr, path.c_str());
    // The first load is outside the loop, so only the refresh is timed.
    mailbox.LoadMessages();
    int n = MessageCount;
    for (auto _ : state) {
        state.PauseTiming();
        // The temporary stream closes at the end of the statement, so the appended message is on
        // disk before the refresh; numbering continues from 100000.
        std::ofstream(path, std::ios::binary | std::ios::app) << Message(n++);
        state.ResumeTiming();
        benchmark::DoNotOptimize(mailbox.RefreshIfChanged());
    }
}

void RewriteAfterADeletion(benchmark::State& state)
{
    InitTimeZone();
    TUserMailbox mailbox(nullptr, MailboxFile().path.c_str());
    mailbox.LoadMessages();
    for (auto _ : state) {
        state.PauseTiming();
        // Marking the message is untimed; only Rewrite is measured.
        mailbox.Messages().ItemAt(0)->MarkDeleted();
        state.ResumeTiming();
        benchmark::DoNotOptimize(mailbox.Rewrite());
    }
}

// Real time includes waiting on file I/O, not just processor time.
BENCHMARK(LoadMailbox)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ReloadAfterNewMail)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RewriteAfterADeletion)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
