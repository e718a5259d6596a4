#pragma once

#include "compose/message/TOutMsg.h"

// The return receipt for a received message whose sender asked for one. It
// is sent at once, without a window, and never signed or encrypted.
class TReceiptMsg : public TOutMsg
{
public:
    explicit TReceiptMsg(const TRFC822Msg& received);

    int GetKind() const override;
    bool WriteHeaders(std::ostream& out) override;

    String inReplyTo;
};
