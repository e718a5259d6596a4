#pragma once

#include "core/strings/String.h"

// The external PGP program. Until it is driven from here, it counts as not
// installed: encrypted and signed parts are shown as they arrived.
class TPGP
{
public:
    static bool IsAvailable();
    // Checks the signature in signatureFile over the text in textFile and
    // reports the result to the user; false when it could not be checked.
    static bool CheckSignature(const String& textFile, const String& signatureFile);
};
