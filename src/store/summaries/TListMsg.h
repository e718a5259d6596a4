#pragma once

#include "core/dates/DateTime.h"
#include "core/drawing/TOwnerDrawListBoxItem.h"
#include "core/lists/TDblList.h"
#include "core/lists/TSortedDblList.h"
#include "core/strings/String.h"
#include "mime/partial/TPartialBody.h"

#include <memory>

class TFolder;
class TRFC822Msg;

// What the chronological order of summaries looks at: the date, then the
// sender column text, then the subject.
struct TChronoKey
{
    TTime date = 0;
    SubString sender;
    SubString subject;
};

// Below 0 when a is the earlier, above 0 when b is, 0 when date, sender and
// subject are all equal. Texts that are equal but for ASCII letter case are
// equal; others are in byte order.
int CompareChronoKeys(const TChronoKey& a, const TChronoKey& b);
// The chronological order of two summaries given their keys and whether each
// has a previous sibling (of two equal keys, the one that has is the earlier).
int CompareChronoPlaces(const TChronoKey& a, bool aFollows, const TChronoKey& b, bool bFollows);

// One row of the message list: a message, or the collected message/partial
// parts of one message. It does not own the messages of folder files; it
// owns the message joined from its parts.
class TListMsg : public TOwnerDrawListBoxItem
{
public:
    // The summary of an ordinary message.
    TListMsg(TFolder* folder, TRFC822Msg* message);
    // An empty collector for message/partial parts.
    explicit TListMsg(TFolder* folder);
    // Leaves the thread: the siblings close ranks and the replies become roots.
    ~TListMsg() override;
    TListMsg(const TListMsg&) = delete;
    TListMsg& operator=(const TListMsg&) = delete;

    // The list order: a reply comes before what it answers, later replies
    // before earlier ones, and threads with new mail, then threads with later
    // mail first. Below 0 when this row is listed before other.
    int Compare(const TOwnerDrawListBoxItem& other) const override;
    // The incremental search of the list: text against the shown subject,
    // ASCII letter case ignored; below 0 when text sorts first.
    int CompareText(const SubString& text) const;

    // Offers a message/partial message to a collector: true when it is one
    // more part of the collected message. The part that completes the set
    // makes the joined message.
    bool AddPart(TRFC822Msg* part);

    TFolder* Folder() const { return folder; }
    TRFC822Msg* Message() const { return message; }
    // The message the row shows: the message, or while parts are still
    // missing the message that holds the first part.
    TRFC822Msg* DisplayedMessage() const;
    bool IsCollector() const { return message == nullptr; }
    // The parts collected, by part number; empty for an ordinary message.
    const TSortedDblList<TPartialBody>& Parts() const;
    // The displayed message is incoming and not read.
    bool IsNew() const;
    TChronoKey ChronoKey() const;
    // Below 0 when a is the earlier; of two with equal keys the one that has
    // a previous sibling counts as the earlier.
    static int Chronological(const TListMsg& a, const TListMsg& b);
    // For the first root of a chain of roots: one of them or of their
    // replies is new.
    static bool ChainHasNew(const TListMsg* firstRoot);
    // For the first root of a chain of roots: its latest message. For a
    // summary without replies that is the latest of its next sibling, or
    // itself when there is none; for one with replies that of its first
    // reply, unless its next sibling's is later.
    static const TListMsg* LatestOfChain(const TListMsg* firstRoot);

    // Status changes, applied to the displayed message and every part's message.
    // MarkRead is false when the displayed message was read already.
    bool MarkRead();
    void MarkDeleted();
    void Undo();
    void MoveTo(TFolder* target);
    void Discard();
    void AssignTo(TFolder* target);

    // Thread links.
    TListMsg* nextSibling = nullptr;
    TListMsg* prevSibling = nullptr;
    TListMsg* threadParent = nullptr;
    TListMsg* firstChild = nullptr;

private:
    // Calls f on the displayed message and then on the message of every other part.
    template <typename F> void ForEachMessage(F f);

    TFolder* folder;
    TRFC822Msg* message;
    // Only collectors have parts, so only they carry the room for them.
    struct TPartGroup
    {
        ~TPartGroup();
        TSortedDblList<TPartialBody> parts; // the parts belong to their messages
        std::unique_ptr<TRFC822Msg> joined;
    };
    std::unique_ptr<TPartGroup> group;
};

using TListMsgList = TDblList<TListMsg>;
