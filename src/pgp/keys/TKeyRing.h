#pragma once

#include "core/strings/String.h"

#include <string>
#include <vector>

// The user ids of the public key ring, as "gpg --list-keys --with-colons"
// lists them (its "uid" records), in the program's character set.
class TKeyRing
{
public:
    explicit TKeyRing(const std::string& listing);

    // Whether text occurs in a user id as a whole word: after a space or at
    // its start, before a space or at its end (letter case significant).
    bool FindUserId(const SubString& text) const;
    static bool MatchesUserId(const SubString& userId, const SubString& text);

    const std::vector<String>& UserIds() const { return userIds; }

private:
    std::vector<String> userIds;
};
