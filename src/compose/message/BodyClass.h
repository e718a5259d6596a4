#pragma once

#include "core/strings/String.h"

#include <cstddef>
#include <cstdint>
#include <string>

// What a text is, as far as sending it goes: which content type and transfer
// encoding it gets, and whether it must be written quoted-printable.
enum class TBodyClass : uint8_t
{
    ascii = 0,
    dosText = 1,  // bytes of a DOS code page
    ansiText = 2, // bytes of the Windows character set
    nonText = 3,
    pgpKeys = 4,    // a PGP public key block
    unicodeText = 5 // UTF-8 beyond ASCII, written in the smallest charset that holds it
};

struct TClassification
{
    TBodyClass bodyClass = TBodyClass::ascii;
    String contentType;
    String transferEncoding;
    String charset; // of unicodeText: the charset it goes out in
    bool quotedPrintable = false;
};

// How outgoing text of a class is written: bytes of the DOS kind are taken
// for the US DOS code page, and quoted-printable lines are at most this long.
constexpr int DosCodePage = 437;
constexpr unsigned QuotedPrintableWidth = 76;

// The longest line that goes out unencoded (RFC 5322 allows 998 characters).
constexpr size_t MaxUnencodedLine = 998;

// Classifies the bytes; send8Bit lets 8-bit text go out as "8bit". Valid
// UTF-8 is unicodeText (or ascii); only other bytes are read the old way, as
// the DOS code page or the Windows character set. A line too long to go out
// unencoded makes text quoted-printable.
TClassification ClassifyText(const char* bytes, size_t count, bool send8Bit);

// Text of a class as UTF-8: DOS and Windows bytes converted, other text as it is.
std::string TextAsUtf8(const char* bytes, size_t count, TBodyClass bodyClass);
// The bytes that go out for text of this classification: text in the
// classification's charset, anything else unchanged.
std::string OutgoingBytes(const char* bytes, size_t count, const TClassification& kind);
