#include "store/summaries/Summaries.h"

#include "mime/message/TRFC822Msg.h"
#include "mime/partial/TPartialBody.h"
#include "store/summaries/TFolderResolver.h"
#include "store/summaries/TKeyTable.h"

#include <utility>
#include <vector>

namespace {

// The collectors still waiting for parts, by the Id of their parts. Only
// summaries that collect parts with the same Id can take a part, and the
// first of them that still waits always does, so each Id needs only its
// first waiting collector.
class TWaitingCollectors
{
public:
    explicit TWaitingCollectors(const TListMsgList& list)
    {
        for (TListMsg* summary : list)
            Add(summary);
    }

    void Add(TListMsg* summary)
    {
        const TPartialBody* first = TDblListIterator<TPartialBody>(summary->Parts()).Current();
        if (!summary->IsCollector() || !first)
            return;
        const uint32_t id = ids.Intern(first->Id());
        if (id == waiting.size())
            waiting.emplace_back();
        waiting[id].collectors.push_back(summary);
    }

    // The first collector that takes part; null when none does.
    TListMsg* Offer(TRFC822Msg* part)
    {
        const auto* body = dynamic_cast<const TPartialBody*>(part->Body());
        const uint32_t id = body ? ids.Find(body->Id()) : TKeyTable::None;
        if (id == TKeyTable::None)
            return nullptr;
        TQueue& queue = waiting[id];
        while (queue.first < queue.collectors.size() &&
               !queue.collectors[queue.first]->IsCollector())
            ++queue.first;
        if (queue.first == queue.collectors.size())
            return nullptr;
        TListMsg* collector = queue.collectors[queue.first];
        return collector->AddPart(part) ? collector : nullptr;
    }

private:
    struct TQueue
    {
        std::vector<TListMsg*> collectors;
        size_t first = 0; // those before have their message
    };

    TKeyTable ids{true, 0};
    std::vector<TQueue> waiting;
};

} // namespace

void AddSummaries(TFolder* folder, const TDblList<TRFC822Msg>& messages, TListMsgList& list)
{
    TWaitingCollectors collectors(list);
    for (TRFC822Msg* message : messages) {
        if (!message->HasContentType("Message", "Partial")) {
            list.AddTail(new TListMsg(folder, message));
            continue;
        }
        if (collectors.Offer(message))
            continue;
        auto* collector = new TListMsg(folder);
        if (!collector->AddPart(message)) {
            // A part without a partial body cannot be collected; it is listed as it is.
            delete collector;
            list.AddTail(new TListMsg(folder, message));
            continue;
        }
        list.AddTail(collector);
        collectors.Add(collector);
    }
}

void KeepResolved(TListMsgList& list, TFolderResolver& resolver, const TFolder* listingFolder)
{
    TListMsgList kept;
    while (TListMsg* summary = list.RemoveHead(false)) {
        if (resolver.ResolveFolder(*summary, listingFolder))
            kept.AddTail(summary);
        else
            delete summary;
    }
    list = std::move(kept);
}
