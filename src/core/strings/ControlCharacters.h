#pragma once

#include "core/strings/String.h"

#include <cstddef>

// Control characters in text that came from outside. Text that is shown,
// stored or written back into a header never carries one: a line break would
// start a header line of its own, and a terminal takes escape sequences as
// commands.

// The text with every C0 control character (tab, CR and LF too) and DEL
// made a blank, and in UTF-8 text (named so, or valid UTF-8 when no charset
// is named) each C1 control (U+0080 to U+009F) too. Single bytes 0x80 to 0x9F
// are read as Windows-1252 letters, in ISO 8859 text as well, as browsers
// do. ISO 2022 text keeps its escape sequences and shifts; UTF-16 and UTF-32
// text, whose bytes are no characters of their own, is kept whole: convert
// it to UTF-8 first.
String BlankControls(const SubString& text, const SubString& charset = SubString());
// The same in place, for text of any length; returns the text's new length.
size_t BlankControls(char* text, size_t length, const SubString& charset);

// BlankControls without a charset, keeping tabs and line feeds: for text of
// several lines, such as a text body or a message box's text.
String BlankControlsInLines(const SubString& text);
// The same in place, for text of any length; returns the text's new length.
size_t BlankControlsInLines(char* text, size_t length);

// Whether BlankControls would change the text.
bool HasControls(const SubString& text, const SubString& charset = SubString());
