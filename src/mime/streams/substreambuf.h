#pragma once

#include <cstdint>
#include <streambuf>

// Base of every message stream buffer: a window that shows the bytes
// [start, end) of a source buffer. Positions seen through the window count
// from start; seeks are clamped to the range. The window borrows the source's
// buffered bytes instead of copying them (FillFromSource), so the source must
// not be read directly while a window over it is in use. Buffers that read
// from elsewhere (a file, decoded bytes) override underflow and seekoff.
// These buffers are only read, never written.
class substreambuf : public std::streambuf
{
public:
    using Position = int64_t;

    substreambuf(substreambuf* source, Position start, Position end);

    virtual Position GetLength();
    // Bytes of the range after the source's read position; 0 when the
    // source cannot tell its position.
    virtual Position GetRemaining();
    // Makes this buffer's get area the next bytes the source has buffered,
    // as many as remain in the range; the source's read pointer moves past
    // them. Returns their count.
    virtual Position FillFromSource();

protected:
    // Bytes buffered but not yet delivered.
    Position Buffered() const { return egptr() - gptr(); }
    // The source's read position; -1 when it cannot tell.
    Position SourcePosition();
    // Start-relative target of a seek, clamped to the range; -1 for a
    // direction this buffer does not know.
    Position SeekTarget(off_type offset, std::ios_base::seekdir direction, Position current);

    int_type underflow() override;
    pos_type seekoff(off_type offset, std::ios_base::seekdir direction,
                     std::ios_base::openmode which) override;
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override;

    substreambuf* source;
    Position start;
    Position end;
};
