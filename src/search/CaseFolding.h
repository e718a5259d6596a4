#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The form in which the search compares texts: full Unicode case folding
// (ß as "ss", final sigma as sigma), Turkish dotted capital I and dotless
// small i as plain i, and every run of white space (line ends included) as
// one space. Bytes that are no UTF-8 pass unchanged.

// Appends text (UTF-8) to out in that form. A space that would follow a
// space already at the end of out is left out.
void AppendFolded(std::string& out, const char* text, size_t length);

inline void AppendFolded(std::string& out, std::string_view text)
{
    AppendFolded(out, text.data(), text.size());
}

// The folded form of text, without white space at either end.
std::string FoldedText(std::string_view text);

// Separates two texts in folded form, so that no match spans both.
inline void AppendTextBreak(std::string& out)
{
    out += '\0';
}
