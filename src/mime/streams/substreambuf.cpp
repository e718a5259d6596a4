/*
 * Shows the bytes [start, end) of a source substreambuf as a stream whose positions count from 0.
 * It lends out the source's buffered bytes instead of copying them. underflow and seekoff both end
 * in FillFromSource. FillFromSource points this buffer's get area at the source's buffered bytes,
 * capped by what remains of the range, and advances the source past them. The source's read
 * position therefore marks the end of this get area. The current position is derived from that as
 * length minus remaining minus still-buffered bytes.
 */
#include "mime/streams/substreambuf.h"

#include <algorithm>

substreambuf::substreambuf(substreambuf* source, Position start, Position end)
    : source(source), start(start), end(std::max(start, end))
{
}

substreambuf::Position substreambuf::GetLength()
{
    return end - start;
}

substreambuf::Position substreambuf::SourcePosition()
{
    if (!source)
        return -1;
    return source->pubseekoff(0, std::ios_base::cur, std::ios_base::in);
}

substreambuf::Position substreambuf::GetRemaining()
{
    const Position position = SourcePosition();
    if (position < 0)
        return 0;
    // A source read position past end gives 0, not a negative count: end 100, position 120 gives
    // 0.
    return std::max<Position>(end - position, 0);
}

substreambuf::Position substreambuf::FillFromSource()
{
    if (!source)
        return 0;
    // Capped by both limits: 30 bytes left in the range with 512 buffered in the source gives 30.
    const Position n = std::clamp<Position>(GetRemaining(), 0, source->Buffered());
    char* first = source->gptr();
    setg(first, first, first + n);
    source->gbump(static_cast<int>(n));
    return n;
}

substreambuf::Position substreambuf::SeekTarget(off_type offset, std::ios_base::seekdir direction,
                                                Position current)
{
    Position base;
    switch (direction) {
    case std::ios_base::beg:
        base = 0;
        break;
    case std::ios_base::cur:
        base = current;
        break;
    case std::ios_base::end:
        base = GetLength();
        break;
    default:
        return -1;
    }
    Position target;
    // On overflow, the target saturates to 0 or the length according to the sign of offset.
    if (__builtin_add_overflow(base, Position(offset), &target))
        target = offset < 0 ? 0 : GetLength();
    return std::clamp<Position>(target, 0, GetLength());
}

substreambuf::pos_type substreambuf::seekpos(pos_type position, std::ios_base::openmode which)
{
    return seekoff(off_type(position), std::ios_base::beg, which);
}

substreambuf::int_type substreambuf::underflow()
{
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    if (!source || GetRemaining() == 0)
        return traits_type::eof();
    // sgetc makes the source refill its own get area first; eof there ends this window too.
    if (source->Buffered() == 0 && traits_type::eq_int_type(source->sgetc(), traits_type::eof()))
        return traits_type::eof();
    FillFromSource();
    return gptr() < egptr() ? traits_type::to_int_type(*gptr()) : traits_type::eof();
}

substreambuf::pos_type substreambuf::seekoff(off_type offset, std::ios_base::seekdir direction,
                                             std::ios_base::openmode)
{
    const Position current =
        std::clamp<Position>(GetLength() - GetRemaining() - Buffered(), 0, GetLength());
    // A plain tell leaves the source and the buffered bytes untouched.
    if (direction == std::ios_base::cur && offset == 0)
        return pos_type(off_type(current));
    const Position target = SeekTarget(offset, direction, current);
    if (target < 0 || !source)
        return pos_type(off_type(-1));
    source->pubseekpos(pos_type(off_type(start + target)), std::ios_base::in);
    FillFromSource();
    // Returns the clamped target, so a seek to 60 in a 50-byte window reports 50.
    return pos_type(off_type(target));
}
