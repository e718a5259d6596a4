#pragma once

#include "core/strings/String.h"

#include <string>
#include <vector>

// The keys of a public key ring, as "gpg --list-keys --with-colons" lists
// them: each primary key's fingerprint and user ids ("pub", "fpr" and "uid"
// records), in the program's character set.
class TKeyRing
{
public:
    struct TKey
    {
        String fingerprint; // the primary key's, in groups of four hex digits
        std::vector<String> userIds;
    };

    explicit TKeyRing(const std::string& listing);

    // Whether text occurs in a user id as a whole word: after a space or at
    // its start, before a space or at its end (letter case significant).
    bool FindUserId(const SubString& text) const;
    static bool MatchesUserId(const SubString& userId, const SubString& text);
    // A fingerprint as gpg writes it in hex, shown in groups of four digits.
    static String GroupedFingerprint(const std::string& hex);
    // A user id gpg gave in UTF-8, for showing: in the program's character
    // set, its control characters (which could fake further lines) blanks.
    static String ShownUserId(const std::string& utf8);

    const std::vector<String>& UserIds() const { return userIds; }
    const std::vector<TKey>& Keys() const { return keys; }

private:
    std::vector<String> userIds;
    std::vector<TKey> keys;
};
