// Listing an in-box as the main window does: reading every message of a
// generated From-line mailbox, making the summaries, threading them and
// putting them into list order, for 10 000 and 100 000 messages from 12 and
// from 3 000 senders: without mail rules, with ten rules of mixed conditions,
// and with the address book taking every sender. Reports MB/s, messages/s
// and the peak memory of the process.

#include "MailboxGenerator.h"

#include "compose/addresses/TAddressBook.h"
#include "core/dates/DateTime.h"
#include "core/strings/String.h"
#include "mime/message/TMessageServices.h"
#include "mime/message/TRFC822Msg.h"
#include "mime/streams/ihstream.h"
#include "rules/TMailRuleSet.h"
#include "store/folders/TFolder.h"
#include "store/summaries/Summaries.h"
#include "store/summaries/SummaryOrder.h"
#include "store/summaries/Threading.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <map>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>
#include <utility>

namespace {

// Mailboxes in a temporary directory, made on first use and removed at the end.
class TMailboxes
{
public:
    TMailboxes()
    {
        const char* temp = std::getenv("TMPDIR");
        std::string pattern = std::string(temp ? temp : "/tmp") + "/vormel-bench-XXXXXX";
        directory = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TMailboxes()
    {
        for (const auto& [count, made] : made)
            std::remove(made.path.c_str());
        ::rmdir(directory.c_str());
    }

    struct TMade
    {
        std::string path;
        TMailboxStats stats;
    };

    const TMade& Get(int64_t count, int64_t senders = 12)
    {
        auto found = made.find({count, senders});
        if (found == made.end()) {
            TMade mailbox{
                directory + "/mailbox" + std::to_string(count) + "-" + std::to_string(senders), {}};
            TMailboxGenerator(1998, int(senders)).Write(mailbox.path, count, mailbox.stats);
            found = made.emplace(std::make_pair(count, senders), mailbox).first;
        }
        return found->second;
    }

private:
    std::string directory;
    std::map<std::pair<int64_t, int64_t>, TMade> made;
};

TMailboxes& Mailboxes()
{
    static TMailboxes mailboxes;
    return mailboxes;
}

// A folder that only stands for itself: rules name it and summaries belong to it.
class TBenchFolder : public TFolder
{
public:
    explicit TBenchFolder(const char* name) : TFolder(name, UserFolderOrder) {}
    bool IsEmpty() const override { return true; }
    bool HasNewMessages() const override { return false; }
    int64_t GetSize() const override { return 0; }
    bool DeleteFolder() override { return false; }
    bool Commit() override { return true; }
    bool AddMessage(TRFC822Msg*) override { return false; }
    void RefreshFromDisk() override {}
    void BuildSummaries(TListMsgList&) override {}
};

// Ten rules as a user might keep them: moves of list mail and of some
// senders, discards, a notification and a copy, over every kind of condition.
struct TBenchRules
{
    TBenchFolder inBox{"InBox"}, sent{"Sent"}, kernel{"Kernel"}, tom{"Tom"}, old{"Old"},
        other{"Other"};
    TMailRuleSet rules;

    TBenchRules()
    {
        rules.AddSentMailRule(&inBox, &sent);
        using namespace RuleOperator;
        Add(&TMailRule::toPattern, &TMailRule::toOper, Contains, "list-owner", 1, &other);
        Add(&TMailRule::subjectPattern, &TMailRule::subjectOper, Contains, "kernel", 1, &kernel);
        Add(&TMailRule::fromPattern, &TMailRule::fromOper, Begins, "Tom", 1, &tom);
        Add(&TMailRule::subjectPattern, &TMailRule::subjectOper, Equals, "Re: meeting", 8);
        Add(&TMailRule::subjectPattern, &TMailRule::subjectOper, Contains, "", 8).mimeType =
            "Image/GIF";
        Add(&TMailRule::subjectPattern, &TMailRule::subjectOper, Contains, "zzz", 1, &old)
            .minAgeDays = 30;
        Add(&TMailRule::fromPattern, &TMailRule::fromOper, NotContains, "example.", 1, &other);
        Add(&TMailRule::subjectPattern, &TMailRule::subjectOper, Ends, "!!!", 1, &other);
        Add(&TMailRule::fromPattern, &TMailRule::fromOper, Contains, "Ruth", 4).notification =
            "Ruth";
        Add(&TMailRule::subjectPattern, &TMailRule::subjectOper, NotContains, "report", 16)
            .saveToFile = "/dev/null";
    }

    // Adds a rule with one text condition.
    TMailRule& Add(String TMailRule::*pattern, int TMailRule::*oper, int op, const char* text,
                   uint16_t actions, TFolder* target = nullptr)
    {
        auto* rule = new TMailRule;
        rule->*pattern = text;
        rule->*oper = op;
        rule->actions = actions;
        rule->moveToFolder = target;
        rules.AddTail(rule);
        return *rule;
    }
};

// The messages of the in-box mailbox and their list.
struct TListing
{
    ~TListing() { summaries.Clear(); }

    TDblList<TRFC822Msg> messages;
    TListMsgList summaries;
};

void ReadMailbox(const std::string& path, TListing& listing)
{
    ifhstream in(path.c_str());
    String line;
    ReadLine(in, line);
    while (!line.IsEmpty()) {
        auto* message = new TRFC822Msg(path.c_str(), true);
        message->Read(in, line, true);
        listing.messages.AddTail(message);
    }
}

void ReportPeakMemory(benchmark::State& state)
{
    struct rusage usage
    {
    };
    ::getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = double(usage.ru_maxrss) / 1024.0;
}

// Every sender column derived goes into a fresh address book, as in the program.
class TAddressBookServices : public TMessageServices
{
public:
    TAddressBookServices() { SetMessageServices(this); }
    ~TAddressBookServices() override { SetMessageServices(nullptr); }
    TAddressBookServices(const TAddressBookServices&) = delete;
    TAddressBookServices& operator=(const TAddressBookServices&) = delete;

    void AddressSeen(const SubString& text) override { book->AddAddress(text); }
    void SendReceipt(const TRFC822Msg&) override {}
    bool OpenDraft(TRFC822Msg&) override { return false; }

    std::unique_ptr<TAddressBook> book;
};

// Lists the in-box; with rules, every summary passes the listing pass and
// only those the rules leave in the in-box are threaded.
void ListInbox(benchmark::State& state, bool withRules, bool withAddressBook)
{
    InitTimeZone();
    const TMailboxes::TMade& mailbox = Mailboxes().Get(state.range(0), state.range(1));
    TBenchRules bench;
    if (!withRules)
        bench.rules.Clear();
    std::unique_ptr<TAddressBookServices> services;
    if (withAddressBook)
        services = std::make_unique<TAddressBookServices>();
    int64_t listed = 0;
    for (auto _ : state) {
        if (services)
            services->book = std::make_unique<TAddressBook>();
        auto listing = std::make_unique<TListing>();
        ReadMailbox(mailbox.path, *listing);
        AddSummaries(&bench.inBox, listing->messages, listing->summaries);
        KeepResolved(listing->summaries, bench.rules, &bench.inBox);
        ThreadSummaries(listing->summaries);
        SortSummaries(listing->summaries);
        listed = listing->summaries.Count();
        benchmark::DoNotOptimize(listed);
        state.PauseTiming();
        listing.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * mailbox.stats.bytes);
    state.counters["messages/s"] = benchmark::Counter(
        double(state.iterations() * mailbox.stats.messages), benchmark::Counter::kIsRate);
    state.counters["MB"] = double(mailbox.stats.bytes) / 1e6;
    state.counters["listed"] = double(listed);
    if (services)
        state.counters["addresses"] = double(services->book->Count());
    ReportPeakMemory(state);
}

// Messages and senders of the in-boxes listed, in milliseconds of real time.
void ListingSizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"messages", "senders"})
        ->Args({10000, 12})
        ->Args({100000, 12})
        ->Args({100000, 3000})
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}
BENCHMARK_CAPTURE(ListInbox, without_rules, false, false)->Apply(ListingSizes);
BENCHMARK_CAPTURE(ListInbox, ten_rules, true, false)->Apply(ListingSizes);
BENCHMARK_CAPTURE(ListInbox, with_address_book, false, true)->Apply(ListingSizes);

// The listing pass of the ten rules alone, over summaries made once.
void ResolveWithRules(benchmark::State& state)
{
    InitTimeZone();
    const TMailboxes::TMade& mailbox = Mailboxes().Get(state.range(0));
    TBenchRules bench;
    TListing listing;
    ReadMailbox(mailbox.path, listing);
    AddSummaries(&bench.inBox, listing.messages, listing.summaries);
    for (auto _ : state) {
        for (TListMsg* summary : listing.summaries)
            benchmark::DoNotOptimize(bench.rules.ResolveFolder(*summary, &bench.inBox));
    }
    state.counters["messages/s"] = benchmark::Counter(
        double(state.iterations() * mailbox.stats.messages), benchmark::Counter::kIsRate);
}
BENCHMARK(ResolveWithRules)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Threading and list order alone, over summaries made once.
void ThreadInbox(benchmark::State& state)
{
    InitTimeZone();
    const TMailboxes::TMade& mailbox = Mailboxes().Get(state.range(0));
    TListing listing;
    ReadMailbox(mailbox.path, listing);
    AddSummaries(nullptr, listing.messages, listing.summaries);
    for (auto _ : state) {
        ThreadSummaries(listing.summaries);
        SortSummaries(listing.summaries);
    }
    state.counters["messages/s"] = benchmark::Counter(
        double(state.iterations() * mailbox.stats.messages), benchmark::Counter::kIsRate);
    ReportPeakMemory(state);
}
BENCHMARK(ThreadInbox)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
