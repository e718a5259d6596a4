/*
 * Builds a reply addressed to Reply-To, or to From when that is empty, with the In-Reply-To text
 * fixed at construction and written after the base header block.
 */
#include "compose/message/TReplyMsg.h"

#include "compose/assembly/HeaderBlock.h"
#include "mime/message/TRFC822Msg.h"

TReplyMsg::TReplyMsg(TRFC822Msg& received)
    : TOutMsg(NoSignature{}), repliedTo(received), inReplyTo(InReplyToText(received))
{
    InitReplyBase(received);
    to = received.ReplyTo().IsEmpty() ? received.From() : received.ReplyTo();
}

int TReplyMsg::GetKind() const
{
    return OutKind::Reply;
}

String TReplyMsg::GetCaption() const
{
    return "Send Reply";
}

bool TReplyMsg::WriteHeaders(std::ostream& out)
{
    return TOutMsg::WriteHeaders(out) && WriteInReplyTo(inReplyTo, out);
}
