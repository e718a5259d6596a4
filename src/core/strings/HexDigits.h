#pragma once

// The value of a hexadecimal digit in either letter case; -1 for any other character.
int HexDigitValue(char c);
