#pragma once

#include "core/strings/String.h"

#include <vector>

// One recipient of a list as typed: the name shown for it and its address.
struct TRecipient
{
    String name;
    String address;
};

// The comma-separated recipients of a list, each trimmed and split into name
// and address; an empty one ends the list.
std::vector<TRecipient> SplitRecipients(const SubString& recipients);
