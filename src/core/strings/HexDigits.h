#pragma once

#include <string>
#include <string_view>

// The value of a hexadecimal digit in either letter case; -1 for any other character.
int HexDigitValue(char c);

// The bytes the text stands for: "%" and two hexadecimal digits give the
// byte; a "%" without them, and anything else, stands for itself.
std::string PercentDecoded(std::string_view text);
