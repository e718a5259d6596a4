#pragma once

#include "compose/message/TOutMsg.h"

// A reply: the Re: subject, the references, the quoted text, and the
// In-Reply-To line naming the message replied to.
class TReplyMsg : public TOutMsg
{
public:
    // The message must outlive the reply.
    explicit TReplyMsg(TRFC822Msg& received);

    int GetKind() const override;
    String GetCaption() const override;
    bool WriteHeaders(std::ostream& out) override;

    TRFC822Msg& repliedTo;
    String inReplyTo;
};
