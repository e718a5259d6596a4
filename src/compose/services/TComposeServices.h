#pragma once

#include "mime/message/TMessageServices.h"

// The outgoing side's answers to what reading a message asks: senders go
// into the address book and return receipts are sent.
class TComposeServices : public TMessageServices
{
public:
    void AddressSeen(const SubString& text) override;
    void SendReceipt(const TRFC822Msg& received) override;
};

// Installs the process-wide instance for the messages to use.
void InstallComposeServices();
