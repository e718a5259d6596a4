// Reading a folder file message by message: a generated From-line mailbox of
// about 100 MB read with TRFC822Msg::Read, as a folder reader does.

#include "core/dates/DateTime.h"
#include "core/strings/String.h"
#include "mime/message/TRFC822Msg.h"
#include "mime/streams/ihstream.h"

#include "TTempMailbox.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::string Body = "This line of the body is about as long as a line of mail is.\r\n";

// Messages with a folded header field and bodies of 10 to 69 lines.
std::string MakeMessage(int n)
{
    // The Received field is folded onto a tab-indented line, and the body has 10 + n % 60 lines; n
    // = 65 gives 15, with the sixth line a quoted ">From".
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
        message += line == 5 ? ">From the archive, a quoted line.\r\n" : Body;
    return message + "\r\n";
}

const TTempMailbox& Mailbox()
{
    // Built on first call and shared for the whole run.
    static const TTempMailbox mailbox(MakeMessage);
    return mailbox;
}

void ReadFolderMessages(benchmark::State& state)
{
    const TTempMailbox& mailbox = Mailbox();
    InitTimeZone();
    int64_t messages = 0;
    for (auto _ : state) {
        std::vector<std::unique_ptr<TRFC822Msg>> list;
        ifhstream in(mailbox.path.c_str());
        String line;
        // The first line is read before the loop and handed to Read, and the loop needs Read to
        // leave the next message's first line in line, empty at the end of the file.
        ReadLine(in, line);
        while (!line.IsEmpty()) {
            auto message = std::make_unique<TRFC822Msg>(mailbox.path.c_str(), false);
            message->Read(in, line, true);
            list.push_back(std::move(message));
        }
        // Summed over all iterations so that the rate counter gives messages per second.
        messages += int64_t(list.size());
        benchmark::DoNotOptimize(list.data());
        // Destroying the list is the folder's business, not the reader's.
        state.PauseTiming();
        // Freeing the messages is untimed, so only reading counts.
        list.clear();
        state.ResumeTiming();
    }
    // Every iteration reads the whole file, so bytes are the file size times the iterations.
    state.SetBytesProcessed(int64_t(state.iterations()) * mailbox.size);
    state.counters["messages/s"] =
        benchmark::Counter(double(messages), benchmark::Counter::kIsRate);
    state.counters["messages"] = double(mailbox.count);
}

// MinTime keeps the iterations going for at least two seconds in total.
BENCHMARK(ReadFolderMessages)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace
