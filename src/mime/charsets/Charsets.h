#pragma once

#include "core/strings/String.h"

#include <cstddef>

// The character-set names of MIME, the Windows code pages and font character
// sets they stand for, and the conversion of DOS text. Names are compared
// without regard to ASCII letter case.

// The Windows code page of a charset name: 1252, 1250 or 1251 for
// ISO-8859-1, -2 and -5; -1 for any other name.
int CharsetCodePage(const SubString& name);
// The charset name of a Windows code page; empty for any but 1252, 1250, 1251.
String CodePageCharset(int codePage);
// The Windows font character set of a charset name; 1 (default) when unknown.
unsigned char FontCharSet(const SubString& name);

// Converts DOS text in place through the table of its code page and returns
// the Windows code page the text is now in. Text of a code page that has no
// table is left alone and the given number returned.
int ConvertDosText(char* text, size_t length, int dosCodePage);
int ConvertDosText(String& text, int dosCodePage);

// How a text prepared for drawing is to be drawn.
struct TTextCharset
{
    String name;      // the charset that chooses the font
    String bytesName; // the charset the bytes are in, for TCharsetDecoder
};

// Readies the text of an entity with this charset name and code page for
// drawing: a DOS code page is converted in place to its Windows code page,
// whose charset name then chooses the font; other text stays as it is.
TTextCharset PrepareTextCharset(char* text, size_t length, const SubString& charset, int codePage);
