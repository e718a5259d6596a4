#pragma once

#include "core/strings/String.h"

// The program's text is Windows-1252 ("ANSI"); these convert single characters
// and whole texts to and from Unicode and UTF-8.

char32_t AnsiToUnicode(unsigned char c);
// The Windows-1252 byte of a Unicode character, or -1 when it has none.
int UnicodeToAnsi(char32_t c);
// UTF-8 text of Windows-1252 bytes (cut at String::MaxLength bytes).
String AnsiToUtf8(const SubString& text);
// Windows-1252 bytes of UTF-8 text; characters without one become "?".
String Utf8ToAnsi(const SubString& text);
// Whether the text is valid UTF-8 that is not plain ASCII: such text from
// outside is taken as UTF-8, anything else as Windows-1252.
bool IsUtf8Text(const SubString& text);
// Text from a file or the command line as UTF-8: UTF-8 as it is, anything
// else read as Windows-1252.
String TextToUtf8(const SubString& text);
