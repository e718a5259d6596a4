#pragma once

#include "core/strings/String.h"

#include <cstddef>
#include <string>

// Outgoing text in the smallest charset that holds it: plain ASCII as
// "US-ASCII"; otherwise the "CharacterSet" setting (default ISO-8859-1) when
// it has every character; otherwise "UTF-8".
struct TOutgoingText
{
    String charset;
    std::string bytes; // the text in that charset
};

// The charset that outgoing 8-bit text is written in when it fits.
String ConfiguredOutgoingCharset();

// The UTF-8 text in the smallest charset that holds it.
TOutgoingText ToOutgoingText(const char* utf8, size_t count);
TOutgoingText ToOutgoingText(const SubString& utf8);

// Whether the text holds only bytes below 128.
bool IsAsciiText(const char* bytes, size_t count);
