#pragma once

#include "mime/message/TMessageServices.h"

// The outgoing side's answers to what reading a message asks: senders go
// into the address book, return receipts are sent and drafts are opened for
// editing.
class TComposeServices : public TMessageServices
{
public:
    void AddressSeen(const SubString& text) override;
    void SendReceipt(const TRFC822Msg& received) override;
    bool OpenDraft(TRFC822Msg& draft) override;
};

// Installs the process-wide instance for the messages to use.
void InstallComposeServices();
