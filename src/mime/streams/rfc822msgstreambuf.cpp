/*
 * Reads a range of a plain file with pread, one malloc'd block at a time. For folder escapes it
 * splits each block into get areas that end just before each escaping '>', so underflow steps over
 * that byte without moving any data. bufferPosition and rawCount say which part of the range the
 * block holds, and Tell derives the position from them and the get pointer. Refill cuts escaped
 * blocks after their last line feed and records whether the block begins a line, which the escape
 * searches need at index 0.
 */
#include "mime/streams/rfc822msgstreambuf.h"

#include "core/diagnostics/Diagnostics.h"
#include "mime/streams/separatorescapebuf.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A body line that began with "From " gets a ">" in front when it is written
// to a From-line folder; reading leaves that ">" out again.
constexpr char EscapedFrom[] = "\n>From ";
// Seven bytes; the leading line feed lets a match happen only at a line start.
constexpr size_t EscapedFromLength = sizeof EscapedFrom - 1;

} // namespace

rfc822msgstreambuf::rfc822msgstreambuf(const SubString& path, Position start, Position end,
                                       TFolderEscape escape, size_t bufferSize)
    : substreambuf(nullptr, start, end), escape(escape)
{
    Open(path, bufferSize);
}

rfc822msgstreambuf::rfc822msgstreambuf(const SubString& path, size_t bufferSize)
    : substreambuf(nullptr, 0, 0), escape(TFolderEscape::None)
{
    Open(path, bufferSize);
    struct stat info;
    // The range's end is the file size at open; a file that failed to open keeps end 0 and reads
    // as empty.
    if (file >= 0 && ::fstat(file, &info) == 0)
        end = info.st_size;
}

rfc822msgstreambuf::~rfc822msgstreambuf()
{
    if (file >= 0)
        ::close(file);
    std::free(buffer);
}

void rfc822msgstreambuf::Open(const SubString& path, size_t bufferSize)
{
    // Only plain files: opening a pipe or a device could wait for ever.
    file = ::open(String(path).CStr(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat info;
    if (file >= 0 && (::fstat(file, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(file);
        file = -1;
    }
    if (file < 0)
        return;
    capacity = std::max(bufferSize, MinimumBufferSize);
    buffer = static_cast<char*>(std::malloc(capacity));
    if (!buffer)
        OutOfMemory();
    // The empty get area makes the first read reach Refill through underflow.
    setg(buffer, buffer, buffer);
}

substreambuf::Position rfc822msgstreambuf::GetRemaining()
{
    return GetLength() - Tell();
}

size_t rfc822msgstreambuf::ReadAt(Position offset, char* to, size_t n) const
{
    size_t total = 0;
    while (total < n) {
        const ssize_t got = ::pread(file, to + total, n - total, offset + Position(total));
        // A read cut short by a signal is retried; end of file or an error ends the loop, and the
        // short count is returned.
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        total += static_cast<size_t>(got);
    }
    return total;
}

bool rfc822msgstreambuf::StartsLine(Position position)
{
    if (position == 0)
        return true;
    // Positions are relative to start. When the block just read ends exactly here its last byte
    // tells; otherwise one byte is read from the file.
    if (rawCount > 0 && bufferPosition + Position(rawCount) == position)
        return buffer[rawCount - 1] == '\n';
    char before = 0;
    return start + position - 1 >= 0 && ReadAt(start + position - 1, &before, 1) == 1 &&
           before == '\n';
}

bool rfc822msgstreambuf::Refill()
{
    const Position position = bufferPosition + Position(rawCount);
    if (file < 0 || position >= GetLength())
        return false;
    const bool escaped = escape != TFolderEscape::None;
    // StartsLine must run before bufferPosition and rawCount change, because it looks at the last
    // byte of the block just read.
    const bool startsLine = escaped && StartsLine(position);
    const size_t wanted =
        static_cast<size_t>(std::min<Position>(Position(capacity), GetLength() - position));
    bufferPosition = position;
    rawCount = start + position >= 0 ? ReadAt(start + position, buffer, wanted) : 0;
    if (escaped && rawCount > 0) {
        // Ending the block after a line feed lets the next block begin a line,
        // so that an escape is never split between two blocks.
        const auto* lastLineEnd = static_cast<const char*>(::memrchr(buffer, '\n', rawCount));
        // A block with no line feed at all is kept whole.
        if (lastLineEnd)
            rawCount = static_cast<size_t>(lastLineEnd - buffer) + 1;
    }
    bufferStartsLine = startsLine;
    StartSegment(0);
    return rawCount > 0;
}

size_t rfc822msgstreambuf::NextEscape(size_t from) const
{
    switch (escape) {
    case TFolderEscape::FromLines:
        return NextFromEscape(from);
    case TFolderEscape::Separators:
        return NextSeparatorEscape(from);
    case TFolderEscape::None:
        break;
    }
    return rawCount;
}

size_t rfc822msgstreambuf::NextFromEscape(size_t from) const
{
    // At the block's start there is no line feed to match, so when the block begins a line the
    // pattern is compared without it.
    if (from == 0 && bufferStartsLine && rawCount >= EscapedFromLength - 1 &&
        std::memcmp(buffer, EscapedFrom + 1, EscapedFromLength - 1) == 0)
        return 0;
    // Starting one byte before from lets a line feed at from - 1 match, so after a seek the escape
    // at from itself is found: with a line feed at 9 and '>' at 10, from 10 searches from 9 and
    // returns 10.
    const size_t searchFrom = from > 0 ? from - 1 : 0;
    const void* hit =
        ::memmem(buffer + searchFrom, rawCount - searchFrom, EscapedFrom, EscapedFromLength);
    // The result is the index of the '>', one past the line feed found.
    return hit ? static_cast<size_t>(static_cast<const char*>(hit) - buffer) + 1 : rawCount;
}

size_t rfc822msgstreambuf::NextSeparatorEscape(size_t from) const
{
    if (from == 0 && bufferStartsLine && rawCount > 0 && IsEscapedSeparatorAt(0))
        return 0;
    // Each ">" that begins a line is a candidate.
    for (size_t searchFrom = from > 0 ? from - 1 : 0; searchFrom < rawCount;) {
        const void* hit = ::memmem(buffer + searchFrom, rawCount - searchFrom, "\n>", 2);
        if (!hit)
            break;
        const size_t quote = static_cast<size_t>(static_cast<const char*>(hit) - buffer) + 1;
        if (IsEscapedSeparatorAt(quote))
            return quote;
        // A '>' that does not start a separator line is passed, and the search goes on from it.
        searchFrom = quote;
    }
    return rawCount;
}

bool rfc822msgstreambuf::IsEscapedSeparatorAt(size_t index) const
{
    if (buffer[index] != '>')
        return false;
    TSeparatorLineMatch match;
    size_t used = 0;
    TSeparatorLineMatch::Result result = match.Feed(buffer + index, rawCount - index, used);
    // A line longer than the block: the file tells the rest.
    Position at = bufferPosition + Position(rawCount);
    char piece[256];
    // While the matcher is undecided and the range goes on, the file is read past the block in
    // pieces of up to 256 bytes.
    while (result == TSeparatorLineMatch::Undecided && at < end - start) {
        const size_t got =
            ReadAt(start + at, piece,
                   static_cast<size_t>(std::min<Position>(sizeof piece, end - start - at)));
        if (got == 0)
            break;
        result = match.Feed(piece, got, used);
        at += Position(used);
    }
    return result == TSeparatorLineMatch::Yes;
}

void rfc822msgstreambuf::StartSegment(size_t index)
{
    const size_t segmentEnd = NextEscape(index);
    setg(buffer + index, buffer + index, buffer + segmentEnd);
}

rfc822msgstreambuf::int_type rfc822msgstreambuf::underflow()
{
    // The loop repeats while a new segment is empty, as when a block begins with an escape.
    for (;;) {
        if (gptr() < egptr())
            return traits_type::to_int_type(*gptr());
        // A get area that stops before rawCount stopped at a left-out '>'.
        const auto index = static_cast<size_t>(egptr() - buffer);
        if (index < rawCount)
            StartSegment(index + 1); // steps over the left-out ">"
        else if (!Refill())
            return traits_type::eof();
    }
}

rfc822msgstreambuf::pos_type rfc822msgstreambuf::seekoff(off_type offset,
                                                         std::ios_base::seekdir direction,
                                                         std::ios_base::openmode)
{
    const Position current = Tell();
    if (direction == std::ios_base::cur && offset == 0)
        return pos_type(off_type(current));
    const Position target = SeekTarget(offset, direction, current);
    if (target < 0)
        return pos_type(off_type(-1));
    // A target inside the block, its end included, only restarts the segment there; any other
    // target drops the block, so that the next Refill reads from the target.
    if (rawCount > 0 && target >= bufferPosition && target <= bufferPosition + Position(rawCount)) {
        StartSegment(static_cast<size_t>(target - bufferPosition));
    } else {
        bufferPosition = target;
        rawCount = 0;
        setg(buffer, buffer, buffer);
    }
    return pos_type(off_type(target));
}
