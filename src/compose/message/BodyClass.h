#pragma once

#include "core/strings/String.h"

#include <cstddef>
#include <cstdint>

// What a text is, as far as sending it goes: which content type and transfer
// encoding it gets, and whether it must be written quoted-printable.
enum class TBodyClass : uint8_t
{
    ascii = 0,
    dosText = 1,  // bytes of a DOS code page
    ansiText = 2, // bytes of the Windows character set
    nonText = 3,
    pgpKeys = 4 // a PGP public key block
};

struct TClassification
{
    TBodyClass bodyClass = TBodyClass::ascii;
    String contentType;
    String transferEncoding;
    bool quotedPrintable = false;
};

// How outgoing text of a class is written: bytes of the DOS kind are taken
// for the US DOS code page, and quoted-printable lines are at most this long.
constexpr int DosCodePage = 437;
constexpr unsigned QuotedPrintableWidth = 76;

// Classifies the bytes; send8Bit lets 8-bit text go out as "8bit".
TClassification ClassifyText(const char* bytes, size_t count, bool send8Bit);
