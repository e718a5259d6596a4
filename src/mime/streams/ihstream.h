#pragma once

#include "core/memory/TMemoryBlock.h"
#include "core/strings/String.h"
#include "mime/streams/rfc822msgstreambuf.h"
#include "mime/streams/substreambuf.h"

#include <istream>
#include <memory>

class TMessageBase;

// An input stream that owns its message stream buffer.
class ihstream : public std::istream
{
public:
    using Position = substreambuf::Position;

    explicit ihstream(std::unique_ptr<substreambuf> buffer);
    ~ihstream() override;
    ihstream(const ihstream&) = delete;
    ihstream& operator=(const ihstream&) = delete;

    Position GetLength();
    // The read position; unlike tellg it answers also once the stream has
    // reached its end or failed.
    Position GetPosition();
    substreambuf* Buffer() const { return buffer.get(); }

private:
    std::unique_ptr<substreambuf> buffer;
};

// The stream over one entity's bytes, through the buffer the entity makes.
class imsgstream : public ihstream
{
public:
    explicit imsgstream(TMessageBase& entity);
};

// The stream over a whole file, opened read-only; its length is the file's
// length when it was opened.
class ifhstream : public ihstream
{
public:
    explicit ifhstream(const SubString& path,
                       size_t bufferSize = rfc822msgstreambuf::DefaultBufferSize);
};

// Reads the rest of the stream into a new block of GetLength() + 1 bytes and
// ends the bytes read with a 0 byte; count is their number. When the stream
// ends first its state becomes end-of-file, plus fail when nothing was read.
// The block comes back unlocked; it has none when there was no memory.
TMemoryBlock ReadAllToMemory(ihstream& in, size_t& count);
