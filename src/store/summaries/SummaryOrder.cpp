#include "store/summaries/SummaryOrder.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace {

// What a summary's chronological place depends on, fetched once for a sort
// rather than at every comparison.
struct TPlace
{
    TChronoKey key;
    bool follows; // has a previous sibling: the earlier of two equal keys
};

TPlace PlaceOf(const TListMsg& summary)
{
    return {summary.ChronoKey(), summary.prevSibling != nullptr};
}

int Chronological(const TPlace& a, const TPlace& b)
{
    return CompareChronoPlaces(a.key, a.follows, b.key, b.follows);
}

struct TKeyed
{
    TPlace place;
    TListMsg* summary;
};

TKeyed KeyedOf(TListMsg* summary)
{
    return {PlaceOf(*summary), summary};
}

// Sorts later first, keeping the given order among equals.
void SortLaterFirst(std::vector<TKeyed>& keyed)
{
    std::stable_sort(keyed.begin(), keyed.end(), [](const TKeyed& x, const TKeyed& y) {
        return Chronological(x.place, y.place) > 0;
    });
}

// The replies of summary in list order: later first.
void AddRepliesLaterFirst(const TListMsg& summary, std::vector<TListMsg*>& out)
{
    std::vector<TKeyed> keyed;
    for (TListMsg* reply = summary.firstChild; reply; reply = reply->nextSibling)
        keyed.push_back(KeyedOf(reply));
    SortLaterFirst(keyed);
    for (const TKeyed& reply : keyed)
        out.push_back(reply.summary);
}

// Every reply of root before what it answers, later replies first.
void AddTree(TListMsg* root, std::vector<TListMsg*>& order)
{
    struct TFrame
    {
        TListMsg* summary;
        size_t from;
        size_t nextReply;
        size_t end;
    };
    std::vector<TListMsg*> replies;
    std::vector<TFrame> frames;
    const auto enter = [&](TListMsg* summary) {
        const size_t from = replies.size();
        AddRepliesLaterFirst(*summary, replies);
        frames.push_back({summary, from, from, replies.size()});
    };
    enter(root);
    while (!frames.empty()) {
        TFrame& frame = frames.back();
        if (frame.nextReply < frame.end) {
            enter(replies[frame.nextReply++]);
            continue;
        }
        order.push_back(frame.summary);
        replies.resize(frame.from);
        frames.pop_back();
    }
}

} // namespace

void SortSummaries(TListMsgList& list)
{
    struct TChain
    {
        TListMsg* first;
        TPlace latest;
        bool hasNew;
    };
    std::vector<TChain> chains;
    for (TListMsg* summary : list) {
        if (!summary->threadParent && !summary->prevSibling)
            chains.push_back({summary, PlaceOf(*TListMsg::LatestOfChain(summary)),
                              TListMsg::ChainHasNew(summary)});
    }
    std::stable_sort(chains.begin(), chains.end(), [](const TChain& x, const TChain& y) {
        if (x.hasNew != y.hasNew)
            return x.hasNew;
        return Chronological(x.latest, y.latest) > 0;
    });

    std::vector<TListMsg*> order;
    order.reserve(list.Count());
    std::vector<TKeyed> roots;
    for (const TChain& chain : chains) {
        roots.clear();
        for (TListMsg* root = chain.first; root; root = root->nextSibling)
            roots.push_back(KeyedOf(root));
        SortLaterFirst(roots);
        for (const TKeyed& root : roots)
            AddTree(root.summary, order);
    }
    if (order.size() != list.Count()) {
        // Links made elsewhere may leave summaries out of every tree: they keep their turn at the
        // end.
        std::unordered_set<const TListMsg*> placed(order.begin(), order.end());
        for (TListMsg* summary : list) {
            if (!placed.count(summary))
                order.push_back(summary);
        }
    }
    list.Clear(false);
    for (TListMsg* summary : order)
        list.AddTail(summary);
}
