/*
 * Reorders a listing so that reply threads stay together. Chains of top-level summaries are ranked
 * first by whether they hold something new, then by their latest message. Within a chain the roots
 * are ranked by date, and each root's tree is flattened with every reply ahead of what it answers.
 * AddTree walks the tree with its own stack of frames, so a deep thread does not grow the call
 * stack. Summaries that no tree reaches go to the end in their old order.
 */
#include "store/SummaryOrder.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace {

// The replies of summary in list order: later first.
void AddRepliesLaterFirst(const TListMsg& summary, std::vector<TListMsg*>& out)
{
    // Only the range from `from` onward is sorted, so entries the caller already holds stay where
    // they are.
    const size_t from = out.size();
    for (TListMsg* reply = summary.firstChild; reply; reply = reply->nextSibling)
        out.push_back(reply);
    std::stable_sort(
        out.begin() + std::ptrdiff_t(from), out.end(),
        [](const TListMsg* x, const TListMsg* y) { return TListMsg::Chronological(*x, *y) > 0; });
}

// Every reply of root before what it answers, later replies first.
void AddTree(TListMsg* root, std::vector<TListMsg*>& order)
{
    // The replies of summary occupy replies[from, end), and nextReply is the next of them to
    // enter.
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
        // frame is fetched anew on each pass because enter's push_back can move frames. nextReply
        // is advanced while the argument is evaluated, before that push.
        TFrame& frame = frames.back();
        if (frame.nextReply < frame.end) {
            enter(replies[frame.nextReply++]);
            continue;
        }
        // The summary follows all its replies, and its slice is dropped from replies. For root A
        // with replies B (later) and C, where B has reply D, the order is D, B, C, A.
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
        const TListMsg* latest;
        bool hasNew;
    };
    std::vector<TChain> chains;
    for (TListMsg* summary : list) {
        // A chain starts at a summary with no parent and no previous sibling; its roots are that
        // summary and its next siblings.
        if (!summary->threadParent && !summary->prevSibling)
            chains.push_back(
                {summary, TListMsg::LatestOfChain(summary), TListMsg::ChainHasNew(summary)});
    }
    std::stable_sort(chains.begin(), chains.end(), [](const TChain& x, const TChain& y) {
        // Chains holding something new come first. stable_sort keeps list order among equal
        // chains.
        if (x.hasNew != y.hasNew)
            return x.hasNew;
        return TListMsg::Chronological(*x.latest, *y.latest) > 0;
    });

    std::vector<TListMsg*> order;
    order.reserve(list.Count());
    std::vector<TListMsg*> roots;
    for (const TChain& chain : chains) {
        roots.clear();
        for (TListMsg* root = chain.first; root; root = root->nextSibling)
            roots.push_back(root);
        std::stable_sort(roots.begin(), roots.end(), [](const TListMsg* x, const TListMsg* y) {
            return TListMsg::Chronological(*x, *y) > 0;
        });
        for (TListMsg* root : roots)
            AddTree(root, order);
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
    // The list is emptied and refilled with the same summaries in the new order.
    list.Clear(false);
    for (TListMsg* summary : order)
        list.AddTail(summary);
}
