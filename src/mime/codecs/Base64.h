#pragma once

#include "core/strings/String.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>

// Base64 (RFC 1521) in both directions.

// Encodes one group of 1 to 3 bytes as 4 characters, padded with "=".
void EncodeBase64Group(const unsigned char* bytes, unsigned count, char out[4]);
// Writes the bytes encoded in lines of 72 characters, each ended by LF, and
// then a blank line.
void EncodeBase64(const char* bytes, size_t count, std::ostream& out);
void EncodeBase64(std::istream& in, std::ostream& out);
// Encodes a text without line breaks (for encoded words).
String EncodeBase64(const SubString& text);

// The state of a base64 decoding: the bits of a group not yet delivered.
// Characters outside the alphabet are skipped; "=" ends a pass and drops the
// pending bits, which are padding.
class TBase64Decoder
{
public:
    void Reset();
    unsigned PendingBits() const { return pendingBits; }
    // Decodes characters of input into output until the input is used up,
    // room bytes are written or "=" ends the pass. Returns the number of
    // bytes written; consumed is the number of characters read (an "="
    // included). Output may be the input itself.
    size_t Decode(const char* input, size_t count, char* output, size_t room, size_t& consumed);

private:
    uint16_t accumulator = 0;
    uint16_t pendingBits = 0;
};

// Decodes base64 text in place and returns the number of bytes. The state
// is carried from call to call (one state for the whole program) unless
// reset clears it first.
size_t DecodeBase64(char* buffer, size_t count, bool reset);
