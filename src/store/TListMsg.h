#pragma once

#include "core/TDblList.h"
#include "core/TOwnerDrawListBoxItem.h"

#include <memory>

class TFolder;
class TRFC822Msg;

// One row of the message list: a message, or the collected message/partial
// parts of one message. It does not own the messages of folder files.
class TListMsg : public TOwnerDrawListBoxItem
{
public:
    // The summary of an ordinary message.
    TListMsg(TFolder* folder, TRFC822Msg* message);
    // An empty collector for message/partial parts.
    explicit TListMsg(TFolder* folder);
    ~TListMsg() override;

    TFolder* Folder() const { return folder; }
    TRFC822Msg* Message() const { return message; }
    // The message the row shows: the message, or while parts are still
    // missing the message that holds the first part.
    TRFC822Msg* DisplayedMessage() const;
    bool IsCollector() const { return message == nullptr; }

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
    // Calls f on the displayed message and on the message of every part.
    template <typename F> void ForEachMessage(F f);

    TFolder* folder;
    TRFC822Msg* message;
};

using TListMsgList = TDblList<TListMsg>;
