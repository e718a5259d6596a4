#pragma once

#include "core/strings/String.h"

#include <string>
#include <vector>

// What gpg's status lines say about the signature it checked: whether it
// holds, who made it (the signing key's primary user id and fingerprint) and
// how far gpg takes that key to belong to the person the user id names (its
// validity). A good signature by a key of doubtful validity, or by a user id
// other than the sender's, proves only that someone holding that key signed.
class TSignatureCheck
{
public:
    TSignatureCheck() = default;
    explicit TSignatureCheck(const std::vector<std::string>& statusLines);

    // There was a signature to check, good or not.
    bool IsFound() const { return found; }
    // Every signature holds over its text, made by a key that is known.
    bool IsGood() const { return good; }
    // gpg holds the key fully or ultimately valid.
    bool IsKeyValid() const;
    // The user id names the address (angle brackets around it, or the whole
    // user id); letter case is ignored.
    bool HoldsAddress(const SubString& address) const;

    // What the user is told about a good signature, one line each: who signed,
    // the fingerprint, and a warning when the user id is not the sender's
    // address (an empty address is not compared) or the key is not valid.
    std::vector<String> Facts(const SubString& senderAddress) const;
    // Facts holds a warning.
    bool HasWarning(const SubString& senderAddress) const;

private:
    void Take(const std::string& keyword, const std::string& rest);

    bool found = false;
    bool good = false;
    bool doubtful = false;
    String userId;        // in the program's character set
    String fingerprint;   // the primary key's, in groups of four hex digits
    std::string validity; // the TRUST_ keyword's rest: "UNDEFINED", "FULLY", ...
};
