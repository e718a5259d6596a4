/*
 * Implements the message-list row. It covers the thread links, chronological comparisons on date,
 * sender and subject, and the list order that Compare gives. A collector gathers message/partial
 * parts and joins them once the set is complete. Status changes reach the displayed message and
 * each part's message. Rows link to each other through four raw pointers, and the destructor
 * unlinks a row so that the rest stay consistent.
 */
#include "store/summaries/TListMsg.h"

#include "mime/message/TRFC822Msg.h"

#include <cstdint>
#include <vector>

namespace {

int CompareTexts(const SubString& a, const SubString& b)
{
    if (a == b)
        return 0;
    return a < b ? -1 : 1;
}

// Null for a null part, or when the part's owner is not a TRFC822Msg.
TRFC822Msg* PartMessage(const TPartialBody* part)
{
    return part ? dynamic_cast<TRFC822Msg*>(&part->Owner()) : nullptr;
}

unsigned char AsciiLower(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u + 32) : u;
}

const TListMsg* FirstRoot(const TListMsg* root)
{
    while (root->prevSibling)
        root = root->prevSibling;
    return root;
}

unsigned Depth(const TListMsg* summary)
{
    unsigned depth = 0;
    for (; summary->threadParent; summary = summary->threadParent)
        ++depth;
    return depth;
}

bool IsAncestor(const TListMsg* ancestor, const TListMsg* summary)
{
    for (const TListMsg* up = summary->threadParent; up; up = up->threadParent) {
        if (up == ancestor)
            return true;
    }
    return false;
}

} // namespace

// Each popped entry starts a run of siblings, and walking the run pushes the first reply of each
// member, so every summary under the chain is visited once. A null first gives false.
bool TListMsg::ChainHasNew(const TListMsg* first)
{
    std::vector<const TListMsg*> pending{first};
    while (!pending.empty()) {
        const TListMsg* summary = pending.back();
        pending.pop_back();
        for (; summary; summary = summary->nextSibling) {
            if (summary->IsNew())
                return true;
            if (summary->firstChild)
                pending.push_back(summary->firstChild);
        }
    }
    return false;
}

// Worked off a stack, as threads can be deeper than the call stack.
const TListMsg* TListMsg::LatestOfChain(const TListMsg* first)
{
    // summary walks a sibling run. ofReplies holds the latest found under summary while its next
    // sibling's chain is worked out, and awaitsSibling marks a frame waiting for that. returning
    // means result holds the latest of the frame just finished.
    struct TFrame
    {
        const TListMsg* summary;
        const TListMsg* ofReplies;
        bool awaitsSibling;
    };
    std::vector<TFrame> frames{{first, nullptr, false}};
    const TListMsg* result = nullptr;
    bool returning = false;
    while (!frames.empty()) {
        TFrame& frame = frames.back();
        if (returning) {
            if (frame.awaitsSibling) {
                // Ties keep the latest found under the replies rather than the one from the
                // sibling chain.
                if (TListMsg::Chronological(*result, *frame.ofReplies) <= 0)
                    result = frame.ofReplies;
                frames.pop_back();
                continue;
            }
            frame.ofReplies = result;
            if (!frame.summary->nextSibling) {
                frames.pop_back();
                continue;
            }
            frame.awaitsSibling = true;
            returning = false;
            frames.push_back({frame.summary->nextSibling, nullptr, false});
            continue;
        }
        // Summaries without replies are passed over, so the last of a run decides: a root whose
        // replies A then B have no replies of their own gives B, whatever the dates.
        if (!frame.summary->firstChild) {
            if (frame.summary->nextSibling) {
                frame.summary = frame.summary->nextSibling;
                continue;
            }
            result = frame.summary;
            returning = true;
            frames.pop_back();
            continue;
        }
        frames.push_back({frame.summary->firstChild, nullptr, false});
    }
    return result;
}

namespace {

// -1 when a is the later of the two, so that it is listed first.
int LaterFirst(const TListMsg& a, const TListMsg& b)
{
    const int order = TListMsg::Chronological(a, b);
    return order > 0 ? -1 : order < 0 ? 1 : 0;
}

} // namespace

int CompareChronoKeys(const TChronoKey& a, const TChronoKey& b)
{
    if (a.date != b.date)
        return a.date < b.date ? -1 : 1;
    if (const int bySender = CompareTexts(a.sender, b.sender))
        return bySender;
    return CompareTexts(a.subject, b.subject);
}

TListMsg::TListMsg(TFolder* f, TRFC822Msg* m) : folder(f), message(m) {}

TListMsg::TListMsg(TFolder* f) : folder(f), message(nullptr), group(std::make_unique<TPartGroup>())
{
}

// joined is reset first, while the parts it was built from are still in the list.
TListMsg::TPartGroup::~TPartGroup()
{
    joined.reset();
    parts.Clear(false);
}

const TSortedDblList<TPartialBody>& TListMsg::Parts() const
{
    static const TSortedDblList<TPartialBody> none;
    return group ? group->parts : none;
}

// The replies keep their sibling links, so they become one chain of roots.
TListMsg::~TListMsg()
{
    group.reset();
    if (prevSibling)
        prevSibling->nextSibling = nextSibling;
    if (nextSibling)
        nextSibling->prevSibling = prevSibling;
    if (threadParent && threadParent->firstChild == this)
        threadParent->firstChild = nextSibling;
    for (TListMsg* child = firstChild; child; child = child->nextSibling)
        child->threadParent = nullptr;
}

// Before the set is complete, the first part in the sorted list is shown; with no parts this is
// null.
TRFC822Msg* TListMsg::DisplayedMessage() const
{
    if (message)
        return message;
    return PartMessage(TDblListIterator<TPartialBody>(Parts()).Current());
}

bool TListMsg::IsNew() const
{
    const TRFC822Msg* shown = DisplayedMessage();
    return shown && shown->IsIncoming() && !shown->IsRead();
}

TChronoKey TListMsg::ChronoKey() const
{
    const TRFC822Msg* shown = DisplayedMessage();
    if (!shown)
        return {};
    return {shown->Date(), shown->SenderDisplay(), shown->Subject()};
}

// With equal keys and only a having a previous sibling, the result is -1.
int CompareChronoPlaces(const TChronoKey& a, bool aFollows, const TChronoKey& b, bool bFollows)
{
    if (const int order = CompareChronoKeys(a, b))
        return order;
    return aFollows == bFollows ? 0 : aFollows ? -1 : 1;
}

int TListMsg::Chronological(const TListMsg& a, const TListMsg& b)
{
    return CompareChronoPlaces(a.ChronoKey(), a.prevSibling != nullptr, b.ChronoKey(),
                               b.prevSibling != nullptr);
}

// Ancestor checks come first. Otherwise both rows are lifted to the same depth and climbed
// together until they share a parent. Siblings under a summary compare later first, and so do
// roots of one chain. Roots of different chains go by new mail, then by each chain's latest. A
// depth-2 reply against a root of another chain is thus lifted to its own root and compared as a
// chain.
int TListMsg::Compare(const TOwnerDrawListBoxItem& otherItem) const
{
    const auto* other = dynamic_cast<const TListMsg*>(&otherItem);
    if (!other || other == this)
        return 0;
    if (IsAncestor(other, this))
        return -1;
    if (IsAncestor(this, other))
        return 1;

    const TListMsg* a = this;
    const TListMsg* b = other;
    unsigned depthA = Depth(a);
    unsigned depthB = Depth(b);
    for (; depthA > depthB; --depthA)
        a = a->threadParent;
    for (; depthB > depthA; --depthB)
        b = b->threadParent;
    // At equal depth both parents are null at root level, so this loop always stops.
    while (a->threadParent != b->threadParent) {
        a = a->threadParent;
        b = b->threadParent;
    }
    if (a->threadParent)
        return LaterFirst(*a, *b);

    const TListMsg* firstA = FirstRoot(a);
    const TListMsg* firstB = FirstRoot(b);
    if (firstA == firstB)
        return LaterFirst(*a, *b);
    const bool newA = ChainHasNew(firstA);
    if (newA != ChainHasNew(firstB))
        return newA ? -1 : 1;
    return LaterFirst(*LatestOfChain(firstA), *LatestOfChain(firstB));
}

// Compares only over the shorter length, then puts the shorter first: text "re" against subject
// "Re: x" gives -1. With no displayed message the subject is empty.
int TListMsg::CompareText(const SubString& text) const
{
    const TRFC822Msg* shown = DisplayedMessage();
    const SubString subject = shown ? SubString(shown->Subject()) : SubString();
    for (unsigned i = 0; i < text.Length() && i < subject.Length(); ++i) {
        const unsigned char a = AsciiLower(text[i]);
        const unsigned char b = AsciiLower(subject[i]);
        if (a != b)
            return a < b ? -1 : 1;
    }
    if (text.Length() == subject.Length())
        return 0;
    return text.Length() < subject.Length() ? -1 : 1;
}

// Refused when the set is already joined, for ordinary rows, for a message whose body is not
// partial, and for a part whose Id differs from the first one held.
bool TListMsg::AddPart(TRFC822Msg* part)
{
    if (message || !part || !group)
        return false;
    auto* body = dynamic_cast<TPartialBody*>(part->Body());
    if (!body)
        return false;
    TSortedDblList<TPartialBody>& parts = group->parts;
    const TPartialBody* first = TDblListIterator<TPartialBody>(parts).Current();
    if (first && !(body->Id() == first->Id()))
        return false;
    parts.Add(body);
    const TPartialBody* last = TDblListIterator<TPartialBody>(parts, true).Current();
    // The set counts as complete when the number held equals the Total of the highest part: with
    // Total 3 and parts 1 and 3 held, adding 2 joins them.
    if (parts.Count() == last->Total()) {
        group->joined = std::make_unique<TRFC822Msg>(parts);
        message = group->joined.get();
    }
    return true;
}

// Once the set is joined, the displayed message is the joined one, so every part's message gets
// false. Before that, the first part's message is the displayed one and is skipped in the loop.
template <typename F> void TListMsg::ForEachMessage(F f)
{
    TRFC822Msg* shown = DisplayedMessage();
    if (shown)
        f(*shown, true);
    for (const TPartialBody* part : Parts()) {
        TRFC822Msg* partMessage = PartMessage(part);
        if (partMessage && partMessage != shown)
            f(*partMessage, false);
    }
}

bool TListMsg::MarkRead()
{
    const TRFC822Msg* shown = DisplayedMessage();
    if (!shown || shown->IsRead())
        return false;
    // Messages already read are left alone. The qualified call runs TRFCMessage's MarkRead rather
    // than the one reached through TRFC822Msg.
    ForEachMessage([](TRFC822Msg& m, bool displayed) {
        if (m.IsRead())
            return;
        // One receipt answers for the whole message, not one for each part.
        if (!displayed && m.IsIncoming() && !m.ReturnReceiptTo().IsEmpty())
            m.TRFCMessage::MarkRead();
        else
            m.MarkRead();
    });
    return true;
}

void TListMsg::MarkDeleted()
{
    ForEachMessage([](TRFC822Msg& m, bool) { m.MarkDeleted(); });
}

void TListMsg::Undo()
{
    ForEachMessage([](TRFC822Msg& m, bool) { m.ClearPendingAction(); });
}

void TListMsg::MoveTo(TFolder* target)
{
    ForEachMessage([target](TRFC822Msg& m, bool) { m.SetMoveTarget(target); });
}

void TListMsg::Discard()
{
    ForEachMessage([](TRFC822Msg& m, bool) { m.SetDiscarded(true); });
}

void TListMsg::AssignTo(TFolder* target)
{
    ForEachMessage([target](TRFC822Msg& m, bool) { m.SetRuleMoveTarget(target); });
}
