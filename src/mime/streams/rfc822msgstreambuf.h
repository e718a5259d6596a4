#pragma once

#include "core/strings/String.h"
#include "mime/streams/substreambuf.h"

#include <cstddef>

// The escape a folder form puts into the lines of its messages, which reading
// takes away again: none (a file of one message, or no folder at all), the ">"
// in front of "From " of From-line folders, or the ">" in front of a
// separator line of separator-form folders (see separatorescapebuf).
enum class TFolderEscape
{
    None,
    FromLines,
    Separators
};

// The stream of a top-level message in a file: the bytes [start, end) of the
// file, read in large blocks; it also serves for a whole file. The folder's
// escape is left out, so that a message reads the same from both folder forms
// and from a file of its own. Positions stay true offsets from start even
// then: a left-out ">" only ends one get area, and the next begins after it.
// A file that cannot be opened reads as empty.
class rfc822msgstreambuf : public substreambuf
{
public:
    static constexpr size_t DefaultBufferSize = 64 * 1024;
    // Room for the six characters of ">From " after a line feed.
    static constexpr size_t MinimumBufferSize = 8;

    rfc822msgstreambuf(const SubString& path, Position start, Position end, TFolderEscape escape,
                       size_t bufferSize = DefaultBufferSize);
    // The whole file as long as it is when opened, without un-escaping.
    explicit rfc822msgstreambuf(const SubString& path, size_t bufferSize = DefaultBufferSize);
    ~rfc822msgstreambuf() override;
    rfc822msgstreambuf(const rfc822msgstreambuf&) = delete;
    rfc822msgstreambuf& operator=(const rfc822msgstreambuf&) = delete;

    bool IsOpen() const { return file >= 0; }
    Position GetRemaining() override;

protected:
    int_type underflow() override;
    pos_type seekoff(off_type offset, std::ios_base::seekdir direction,
                     std::ios_base::openmode which) override;

private:
    void Open(const SubString& path, size_t bufferSize);
    Position Tell() const { return bufferPosition + (gptr() - buffer); }
    // Reads the next block of the range; false at its end.
    bool Refill();
    size_t ReadAt(Position offset, char* to, size_t n) const;
    bool StartsLine(Position position);
    // Makes the get area run from index up to the next left-out ">".
    void StartSegment(size_t index);
    size_t NextEscape(size_t from) const;
    size_t NextFromEscape(size_t from) const;
    size_t NextSeparatorEscape(size_t from) const;
    // The line starting at index of the buffer is an escaped separator line.
    bool IsEscapedSeparatorAt(size_t index) const;

    int file = -1;
    char* buffer = nullptr;
    size_t capacity = 0;
    size_t rawCount = 0;         // bytes of the file in the buffer
    Position bufferPosition = 0; // position of the buffer's first byte
    bool bufferStartsLine = true;
    TFolderEscape escape;
};
