/*
 * Serves a string it owns as one get area over all its bytes, so nothing is ever refilled and
 * seeking only moves the get pointer.
 */
#include "mime/streams/memorystreambuf.h"

memorystreambuf::memorystreambuf(std::string ownedText)
    : substreambuf(nullptr, 0, Position(ownedText.size())), text(std::move(ownedText))
{
    setg(text.data(), text.data(), text.data() + text.size());
}

substreambuf::Position memorystreambuf::GetRemaining()
{
    return 0;
}

memorystreambuf::int_type memorystreambuf::underflow()
{
    // The whole text is already in the get area, so an empty area means the end.
    return gptr() < egptr() ? traits_type::to_int_type(*gptr()) : traits_type::eof();
}

memorystreambuf::pos_type
memorystreambuf::seekoff(off_type offset, std::ios_base::seekdir direction, std::ios_base::openmode)
{
    const Position target = SeekTarget(offset, direction, gptr() - eback());
    if (target < 0)
        return pos_type(off_type(-1));
    setg(eback(), eback() + target, egptr());
    return pos_type(off_type(target));
}
