#pragma once

#include "core/strings/String.h"

#include <vector>

class ihstream;

// The text a text view shows: everything the stream delivers, quoted-printable
// decoded when asked, converted for its code page, and decoded to UTF-8.
struct TTextViewContent
{
    std::vector<char> utf8;
    String charset; // the charset that chooses the font
};

// The same for bytes in memory; quoted-printable decoding works in place.
TTextViewContent TextViewContentOf(char* bytes, size_t count, const SubString& charset,
                                   int codePage, bool quotedPrintable);

TTextViewContent ReadTextViewContent(ihstream& in, const SubString& charset, int codePage,
                                     bool quotedPrintable);
