#pragma once

class TRFC822Msg;

// The return receipt for a received message whose sender asked for one.
// Assembling and handing it to the mail system come with the outgoing
// messages; until then sending it does nothing.
class TReceiptMsg
{
public:
    explicit TReceiptMsg(const TRFC822Msg& received);

    // 1 when the receipt was handed over, 4 when it was not.
    int Send();
};
