#pragma once

#include "core/strings/String.h"

#include <iosfwd>

// Uuencoded files pasted into mail text.

// A "begin" line: "begin " in any letter case, a three-digit mode, a blank
// and a file name; name is the name with its trailing blanks removed. False
// for any other line, and for a begin line without a name.
bool IsUuencodeBegin(const SubString& line, String& name);
// An "end" line: its first three characters are "end" in any letter case.
bool IsUuencodeEnd(const SubString& line);
// Decodes the uuencoded file that the stream holds, from its begin line to
// its end line (or the end of the stream), into out.
void DecodeUuencoded(std::istream& in, std::ostream& out);
