#pragma once

#include "core/strings/String.h"

class TRFC822Msg;

// What reading a message asks of the outgoing side, which sits above the
// messages: remembering a sender's address for the address book, sending a
// return receipt and opening a draft again for editing. The outgoing side installs its
// implementation at start-up; until then neither does anything.
class TMessageServices
{
public:
    virtual ~TMessageServices() = default;
    // A sender column was derived from this header text.
    virtual void AddressSeen(const SubString& text) = 0;
    // The receipt for a received message that asked for one.
    virtual void SendReceipt(const TRFC822Msg& received) = 0;
    // Opens the draft in the compose window, which then holds it; false when
    // no window opened (the draft stays).
    virtual bool OpenDraft(TRFC822Msg& draft) = 0;
};

// The installed services (not owned), or nullptr for none; on any thread
// but the one that installed them, nullptr too.
void SetMessageServices(TMessageServices* services);
TMessageServices* MessageServices();
