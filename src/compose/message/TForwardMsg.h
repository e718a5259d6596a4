#pragma once

#include "compose/message/TOutMsg.h"

// A forward: the message goes along whole as a Message/RFC822 part.
class TForwardMsg : public TOutMsg
{
public:
    // The message must outlive the forward.
    explicit TForwardMsg(TRFC822Msg& received);

    int GetKind() const override;
    String GetCaption() const override;
};
