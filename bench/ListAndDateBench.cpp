// Throughput of the lists at folder sizes and of the date scanner.
#include "core/dates/DateTime.h"
#include "core/lists/TSortedDblList.h"

#include <benchmark/benchmark.h>

namespace {

struct TSummary
{
    explicit TSummary(int64_t p) : position(p) {}
    virtual ~TSummary() = default;
    // Orders by position only, so summaries made with a rising i arrive already in order.
    bool operator<(const TSummary& other) const { return position < other.position; }
    int64_t position;
};

// Messages of a folder file arrive in file order.
void SortedAddInFileOrder(benchmark::State& state)
{
    for (auto _ : state) {
        TSortedDblList<TSummary> list;
        for (int64_t i = 0; i < state.range(0); ++i)
            list.Add(new TSummary(i));
        benchmark::DoNotOptimize(list.Count());
    }
    // Counts one item per summary added, giving summaries per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(SortedAddInFileOrder)->Arg(100000);

void AppendAndRemoveFromTheHead(benchmark::State& state)
{
    for (auto _ : state) {
        TDblList<TSummary> list;
        for (int64_t i = 0; i < state.range(0); ++i)
            list.AddTail(new TSummary(i));
        // The list is emptied from the head until Count reaches zero.
        while (list.Count() > 0)
            list.RemoveHead();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(AppendAndRemoveFromTheHead)->Arg(100000);

void ScanMailDates(benchmark::State& state)
{
    const SubString date("Mon, 12 Jan 1998 10:20:30 +0100");
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseDate(date, "wdMyhmsz"));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ScanMailDates);

} // namespace
