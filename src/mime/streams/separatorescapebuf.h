#pragma once

#include <cstddef>
#include <streambuf>
#include <string>

// The escape of separator-form folders. A line that reading would take for a
// separator line (one beginning with the twenty bytes 0x01) is written with a
// ">" in front, and reading takes that ">" away again; so a message always
// stays one message, whatever its body holds. A line that already is ">"s
// followed by the separator gets one ">" more as well: counting them keeps
// every body byte for byte, also one whose own text looks like an escaped
// separator. No reader of the form takes a line that begins with ">" for a
// separator line, and lines that are not separators in the first place are
// never touched, so folders written before the escape read as they did.

// Follows the start of a line byte by byte: any number of ">", then the
// separator.
class TSeparatorLineMatch
{
public:
    enum Result
    {
        No,
        Yes,
        Undecided // more bytes are needed
    };

    Result Feed(char c);
    // Feeds bytes until the answer is known or they run out; used tells how many it took.
    Result Feed(const char* text, size_t length, size_t& used);
    size_t Quotes() const { return quotes; }

private:
    size_t quotes = 0;
    unsigned marks = 0;
};

// Writes through to target, escaping every line that a separator-form reader
// would take for a separator line (see above).
class separatorescapebuf : public std::streambuf
{
public:
    explicit separatorescapebuf(std::streambuf& target) : target(target) {}
    ~separatorescapebuf() override;
    separatorescapebuf(const separatorescapebuf&) = delete;
    separatorescapebuf& operator=(const separatorescapebuf&) = delete;

    // Writes out a line start still held back; false when target refused bytes.
    bool Finish();

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;

private:
    void Put(const char* text, size_t length);
    // Continues a held line start with the bytes in text; returns how many it took.
    size_t Resolve(const char* text, size_t length);

    std::streambuf& target;
    TSeparatorLineMatch match;
    std::string held; // a line start that may still become a separator line
    bool holding = false;
    bool lineStart = true;
    bool failed = false;
};
