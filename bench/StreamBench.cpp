// Throughput of the line reader over message streams: a generated From-line
// mailbox of about 100 MB read through the file buffer and through windows.

#include "core/strings/String.h"
#include "mime/message/TMessageBase.h"
#include "mime/streams/ihstream.h"
#include "mime/streams/msgstreambuf.h"
#include "mime/streams/rfc822msgstreambuf.h"

#include "TTempMailbox.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

const std::string Body = "This line of the body is about as long as a line of mail is.\r\n";

// Messages of equal size with a quoted From line in the body.
std::string MakeMessage(int n)
{
    // Every message has exactly 48 body lines, the 21st a quoted ">From", so messages differ only
    // in the digits of n.
    std::string message = "From sender" + std::to_string(n) +
                          "@example.org Mon Jan 12 10:20:30 1998\r\n"
                          "From: Sender <sender@example.org>\r\nTo: user@example.org\r\n"
                          "Subject: message " +
                          std::to_string(n) +
                          "\r\nDate: Mon, 12 Jan 1998 10:20:30 +0100\r\n"
                          "Message-ID: <" +
                          std::to_string(n) + "@example.org>\r\n\r\n";
    for (int line = 0; line < 48; ++line)
        message += line == 20 ? ">From the archive, a quoted line.\r\n" : Body;
    return message + "\r\n";
}

const TTempMailbox& Mailbox()
{
    // Built on first call and shared by all three benchmarks.
    static const TTempMailbox mailbox(MakeMessage);
    return mailbox;
}

// Fixed answers to the TMessageBase virtuals let the stream classes be built; only the start and
// end positions matter here.
class TBenchEntity : public TMessageBase
{
public:
    TBenchEntity(Position start, Position end) : TMessageBase(start, end) {}
    bool IsViewable() override { return true; }
    String GetContentType() override { return "Text/Plain"; }
    bool View() override { return false; }
};

class TFileMessage : public TBenchEntity
{
public:
    TFileMessage(Position start, Position end) : TBenchEntity(start, end) {}
    // Each imsgstream gets a fresh rfc822msgstreambuf over the file between start and end, in the
    // FromLines escape mode.
    std::unique_ptr<substreambuf> NewStreamBuf() override
    {
        return std::make_unique<rfc822msgstreambuf>(Mailbox().path.c_str(), start, end,
                                                    TFolderEscape::FromLines);
    }
};

class TPart : public TBenchEntity
{
public:
    TPart(TMessageBase& container, Position start, Position end)
        : TBenchEntity(start, end), container(container)
    {
    }
    std::unique_ptr<substreambuf> NewStreamBuf() override
    {
        // A part reads through its container's stream, so each level adds a window over the one
        // beneath.
        return std::make_unique<msgstreambuf>(*this, container);
    }

private:
    // Only a reference is kept, so the container must outlive the part; in NestedWindow both are
    // locals declared before the loop.
    TMessageBase& container;
};

// Reads every line and asks for the position after each, as the folder reader does.
int64_t ReadAllLines(ihstream& in)
{
    String line;
    int64_t lines = 0;
    while (ReadLine(in, line)) {
        // DoNotOptimize keeps the position call from being dropped, so its cost is measured along
        // with the line.
        benchmark::DoNotOptimize(in.GetPosition());
        ++lines;
    }
    return lines;
}

void WholeFile(benchmark::State& state)
{
    const TTempMailbox& mailbox = Mailbox();
    for (auto _ : state) {
        // A new stream per iteration starts each read at the beginning of the file.
        ifhstream in(mailbox.path.c_str());
        benchmark::DoNotOptimize(ReadAllLines(in));
    }
    state.SetBytesProcessed(state.iterations() * mailbox.size);
}

void FromLineFileBuffer(benchmark::State& state)
{
    const TTempMailbox& mailbox = Mailbox();
    // The window covers the whole file, from byte 0 to its size.
    TFileMessage message(0, mailbox.size);
    for (auto _ : state) {
        imsgstream in(message);
        benchmark::DoNotOptimize(ReadAllLines(in));
    }
    state.SetBytesProcessed(state.iterations() * mailbox.size);
}

void NestedWindow(benchmark::State& state)
{
    const TTempMailbox& mailbox = Mailbox();
    TFileMessage message(0, mailbox.size);
    TPart part(message, 100, mailbox.size - 100);
    // For a 1000-byte file, part spans 100 to 900 and inner covers 600 bytes, which is size - 400
    // as counted below.
    TPart inner(part, 100, mailbox.size - 300);
    for (auto _ : state) {
        imsgstream in(inner);
        benchmark::DoNotOptimize(ReadAllLines(in));
    }
    state.SetBytesProcessed(state.iterations() * (mailbox.size - 400));
}

} // namespace

// Without UseRealTime these three report processor time, unlike the other file benchmarks.
BENCHMARK(WholeFile)->Unit(benchmark::kMillisecond);
BENCHMARK(FromLineFileBuffer)->Unit(benchmark::kMillisecond);
BENCHMARK(NestedWindow)->Unit(benchmark::kMillisecond);
