#pragma once

#include "core/strings/String.h"

#include <memory>
#include <vector>

class TOutMsg;
class TRFC822Msg;

// The addresses of an address header, split at the commas that stand
// outside quotes, angle brackets and comments; each without surrounding blanks.
std::vector<String> SplitAddressList(const SubString& field);

// A reply to the sender and to everyone else the message went to: To as a
// reply has it, CC the message's To and CC without the user's own address
// and without an address that is already in To.
std::unique_ptr<TOutMsg> NewReplyToAll(TRFC822Msg& received);
