/*
 * A message-list row: it ties a folder to a message and carries sibling and parent links for
 * threads. The destructor unhooks the row from its siblings and its parent and clears the parent
 * link of each of its children. Status changes go through ForEachMessage, which here reaches only
 * DisplayedMessage, and that is the row's own message.
 */
#include "store/TListMsg.h"

#include "mime/TRFC822Msg.h"

TListMsg::TListMsg(TFolder* f, TRFC822Msg* m) : folder(f), message(m) {}

TListMsg::TListMsg(TFolder* f) : folder(f), message(nullptr) {}

TListMsg::~TListMsg()
{
    // The neighbours are joined to each other, and the parent's firstChild moves on when this row
    // was first.
    if (prevSibling)
        prevSibling->nextSibling = nextSibling;
    if (nextSibling)
        nextSibling->prevSibling = prevSibling;
    if (threadParent && threadParent->firstChild == this)
        threadParent->firstChild = nextSibling;
    // The children keep their sibling links to one another and lose only their parent.
    for (TListMsg* child = firstChild; child; child = child->nextSibling)
        child->threadParent = nullptr;
}

TRFC822Msg* TListMsg::DisplayedMessage() const
{
    return message;
}

template <typename F> void TListMsg::ForEachMessage(F f)
{
    if (TRFC822Msg* shown = DisplayedMessage())
        f(*shown);
}

bool TListMsg::MarkRead()
{
    TRFC822Msg* shown = DisplayedMessage();
    // A row with no message, or whose message is already read, changes nothing and returns false.
    if (!shown || shown->IsRead())
        return false;
    ForEachMessage([](TRFC822Msg& m) {
        if (!m.IsRead())
            m.MarkRead();
    });
    return true;
}

void TListMsg::MarkDeleted()
{
    ForEachMessage([](TRFC822Msg& m) { m.MarkDeleted(); });
}

void TListMsg::Undo()
{
    ForEachMessage([](TRFC822Msg& m) { m.ClearPendingAction(); });
}

void TListMsg::MoveTo(TFolder* target)
{
    ForEachMessage([target](TRFC822Msg& m) { m.SetMoveTarget(target); });
}

void TListMsg::Discard()
{
    ForEachMessage([](TRFC822Msg& m) { m.SetDiscarded(true); });
}

void TListMsg::AssignTo(TFolder* target)
{
    ForEachMessage([target](TRFC822Msg& m) { m.SetRuleMoveTarget(target); });
}
