// Reading a folder file message by message: a generated From-line mailbox of
// about 100 MB read with TRFC822Msg::Read, as a folder reader does.

#include "core/DateTime.h"
#include "core/String.h"
#include "mime/TRFC822Msg.h"
#include "mime/ihstream.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A mailbox in a temporary directory, removed when the program ends.
class TMailbox
{
public:
    TMailbox()
    {
        const char* temp = std::getenv("TMPDIR");
        std::string pattern = std::string(temp ? temp : "/tmp") + "/vormel-bench-XXXXXX";
        directory = ::mkdtemp(pattern.data()) ? pattern : std::string();
        path = directory + "/mailbox";
        std::ofstream out(path, std::ios::binary);
        const std::string body = "This line of the body is about as long as a line of mail is.\r\n";
        for (int n = 0; out && size < 100 * 1000 * 1000; ++n) {
            std::string message = "From sender" + std::to_string(n) +
                                  "@example.org Mon Jan 12 10:20:30 1998\r\n"
                                  "Received: from relay.example.org by mail.example.org;\r\n"
                                  "\tMon, 12 Jan 1998 10:20:31 +0100\r\n"
                                  "From: \"Sender Name\" <sender@example.org>\r\n"
                                  "To: user@example.org\r\nSubject: message " +
                                  std::to_string(n) +
                                  "\r\nDate: Mon, 12 Jan 1998 10:20:30 +0100\r\n"
                                  "Message-ID: <" +
                                  std::to_string(n) +
                                  "@example.org>\r\nMIME-Version: 1.0\r\n"
                                  "Content-Type: text/plain; charset=iso-8859-1\r\n\r\n";
            const int lines = 10 + n % 60;
            for (int line = 0; line < lines; ++line)
                message += line == 5 ? ">From the archive, a quoted line.\r\n" : body;
            message += "\r\n";
            out << message;
            size += int64_t(message.size());
            ++count;
        }
    }
    ~TMailbox()
    {
        std::remove(path.c_str());
        ::rmdir(directory.c_str());
    }

    std::string directory;
    std::string path;
    int64_t size = 0;
    int64_t count = 0;
};

const TMailbox& Mailbox()
{
    static const TMailbox mailbox;
    return mailbox;
}

void ReadFolderMessages(benchmark::State& state)
{
    const TMailbox& mailbox = Mailbox();
    InitTimeZone();
    int64_t messages = 0;
    for (auto _ : state) {
        std::vector<std::unique_ptr<TRFC822Msg>> list;
        ifhstream in(mailbox.path.c_str());
        String line;
        ReadLine(in, line);
        while (!line.IsEmpty()) {
            auto message = std::make_unique<TRFC822Msg>(mailbox.path.c_str(), false);
            message->Read(in, line, true);
            list.push_back(std::move(message));
        }
        messages += int64_t(list.size());
        benchmark::DoNotOptimize(list.data());
        // Destroying the list is the folder's business, not the reader's.
        state.PauseTiming();
        list.clear();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * mailbox.size);
    state.counters["messages/s"] =
        benchmark::Counter(double(messages), benchmark::Counter::kIsRate);
    state.counters["messages"] = double(mailbox.count);
}

BENCHMARK(ReadFolderMessages)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace
