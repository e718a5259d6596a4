/*
 * Streams that own their buffer, plus a reader that copies a stream's remaining bytes into one
 * memory block sized from the stream's length.
 */
#include "mime/streams/ihstream.h"

#include "mime/message/TMessageBase.h"

#include <algorithm>
#include <cstdint>

ihstream::ihstream(std::unique_ptr<substreambuf> ownedBuffer)
    : std::istream(nullptr), buffer(std::move(ownedBuffer))
{
    // The base is built before the buffer member, so the buffer can only be attached once it
    // exists.
    rdbuf(buffer.get());
}

ihstream::~ihstream() = default;

ihstream::Position ihstream::GetLength()
{
    return buffer ? buffer->GetLength() : 0;
}

ihstream::Position ihstream::GetPosition()
{
    // Going to the buffer directly skips the sentry that tellg uses; without a buffer the answer
    // is -1.
    return buffer ? Position(buffer->pubseekoff(0, std::ios_base::cur, std::ios_base::in)) : -1;
}

imsgstream::imsgstream(TMessageBase& entity) : ihstream(entity.NewStreamBuf()) {}

ifhstream::ifhstream(const SubString& path, size_t bufferSize)
    : ihstream(std::make_unique<rfc822msgstreambuf>(path, bufferSize))
{
}

TMemoryBlock ReadAllToMemory(ihstream& in, size_t& count)
{
    count = 0;
    TMemoryBlock block;
    const ihstream::Position length = in.GetLength();
    // One byte more than the length is needed for the closing zero; the SIZE_MAX test keeps that
    // sum from overflowing.
    if (length < 0 || uint64_t(length) >= SIZE_MAX || !block.AllocBlock(size_t(length) + 1)) {
        in.setstate(std::ios_base::failbit);
        return block;
    }
    char* data = block.LockBlock();
    std::streambuf* source = in.rdbuf();
    // The loop reads until the length is reached or the source gives nothing more.
    while (source && count < size_t(length)) {
        const std::streamsize wanted =
            std::streamsize(std::min<size_t>(size_t(length) - count, size_t(1) << 30));
        const std::streamsize got = source->sgetn(data + count, wanted);
        if (got <= 0)
            break;
        count += size_t(got);
    }
    data[count] = 0;
    if (count < size_t(length))
        in.setstate(count == 0 ? std::ios_base::eofbit | std::ios_base::failbit
                               : std::ios_base::eofbit);
    block.UnlockBlock();
    return block;
}
