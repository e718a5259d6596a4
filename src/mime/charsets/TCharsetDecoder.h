#pragma once

#include "core/strings/String.h"

#include <cstddef>
#include <iconv.h>
#include <string>
#include <vector>

// Decodes text bytes of a named character set to UTF-8 for drawing. Text in
// another charset stays bytes everywhere else; only drawing decodes it.
// Empty, "US-ASCII" and "ISO-8859-1" text, and text in a charset that the
// system's iconv does not know, decodes as the program's own Windows-1252
// (which draws ISO-8859-1 as Windows did).
class TCharsetDecoder
{
public:
    explicit TCharsetDecoder(const SubString& charset);
    ~TCharsetDecoder();
    TCharsetDecoder(const TCharsetDecoder&) = delete;
    TCharsetDecoder& operator=(const TCharsetDecoder&) = delete;

    // False when the text is decoded as Windows-1252 in place of an unknown charset.
    bool IsKnown() const { return known; }

    // Appends the UTF-8 form of the bytes; a byte that is not valid in the
    // charset becomes U+FFFD.
    void AppendUtf8(const char* bytes, size_t count, std::vector<char>& utf8);
    // The UTF-8 form of a short text (cut at String::MaxLength bytes).
    String ToUtf8(const SubString& bytes);
    // The other way, for text typed into a field that shows the charset: the
    // charset's bytes of a short UTF-8 text, "?" for a character it lacks.
    // Text of the charsets decoded as Windows-1252 becomes Windows-1252.
    static String FromUtf8(const SubString& utf8, const SubString& charset);
    // An entity's text (charset name and code page as PrepareTextCharset
    // takes them) as UTF-8, for editing; undeclared text that is UTF-8 stays.
    static std::string EntityTextToUtf8(const SubString& text, const SubString& charset,
                                        int codePage);
    // The charset's bytes of UTF-8 text, for outgoing text labelled with that
    // charset; false when the charset is unknown or lacks a character.
    static bool EncodeExactly(const char* utf8, size_t count, const SubString& charset,
                              std::string& bytes);

private:
    iconv_t converter; // (iconv_t)-1 for Windows-1252
    bool known = true;
};
