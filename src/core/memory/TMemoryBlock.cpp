/*
 * AllocBlock fills storage, LockBlock exposes it through base and size, and the cursor methods
 * then read through base. CheckPosition checks each cursor move but only reports a bad one.
 * AddressAt then clamps the address, so even after a reported overrun it lies between base and
 * base + size.
 */
#include "core/memory/TMemoryBlock.h"

#include "core/diagnostics/MessageBoxes.h"

#include <cstdlib>
#include <utility>

TMemoryBlock::TMemoryBlock(TMemoryBlock&& other) noexcept
    : storage(std::exchange(other.storage, nullptr)), allocated(std::exchange(other.allocated, 0)),
      size(std::exchange(other.size, 0)), cursor(std::exchange(other.cursor, 0)),
      base(std::exchange(other.base, nullptr))
{
}

TMemoryBlock& TMemoryBlock::operator=(TMemoryBlock&& other) noexcept
{
    if (this != &other) {
        FreeBlock();
        storage = std::exchange(other.storage, nullptr);
        allocated = std::exchange(other.allocated, 0);
        size = std::exchange(other.size, 0);
        cursor = std::exchange(other.cursor, 0);
        base = std::exchange(other.base, nullptr);
    }
    return *this;
}

TMemoryBlock::~TMemoryBlock()
{
    FreeBlock();
}

TMemoryBlock TMemoryBlock::MakeView(char* address, size_t length)
{
    TMemoryBlock view;
    view.base = address;
    view.size = address ? length : 0;
    return view;
}

bool TMemoryBlock::AllocBlock(size_t bytes)
{
    FreeBlock();
    // calloc of zero bytes may give null, so an empty request asks for one byte; allocated still
    // records 0, so LockBlock then gives size 0.
    storage = static_cast<char*>(std::calloc(bytes > 0 ? bytes : 1, 1));
    allocated = storage ? bytes : 0;
    return storage != nullptr;
}

void TMemoryBlock::FreeBlock()
{
    std::free(storage);
    storage = nullptr;
    allocated = 0;
    size = 0;
    cursor = 0;
    base = nullptr;
}

char* TMemoryBlock::LockBlock()
{
    if (!storage)
        return nullptr;
    size = allocated;
    base = storage;
    cursor = 0;
    return base;
}

void TMemoryBlock::UnlockBlock()
{
    size = 0;
    base = nullptr;
}

bool TMemoryBlock::CheckPosition(int64_t position) const
{
    if (position >= 0 && static_cast<uint64_t>(position) < size)
        return true;
    ReportBlockPointerError();
    return false;
}

char* TMemoryBlock::AddressAt(int64_t position) const
{
    if (!base)
        return nullptr;
    if (position < 0)
        return base;
    // Positions past the end clamp to the end; e.g. with size 10, position 12 gives base + 10.
    return base + (static_cast<uint64_t>(position) < size ? static_cast<size_t>(position) : size);
}

char* TMemoryBlock::Current() const
{
    return AddressAt(cursor);
}

void TMemoryBlock::Advance(int64_t n)
{
    // The cursor moves even when the move was reported, so it may sit outside the block; later
    // reads clamp the address or return 0.
    CheckPosition(cursor + n);
    cursor += n;
}

char TMemoryBlock::ByteAt(int64_t n) const
{
    return CheckPosition(cursor + n) ? base[cursor + n] : 0;
}

char* TMemoryBlock::Next()
{
    ++cursor;
    CheckPosition(cursor);
    return AddressAt(cursor);
}

char* TMemoryBlock::TakeNext()
{
    char* address = AddressAt(cursor);
    ++cursor;
    CheckPosition(cursor);
    return address;
}

TMemoryBlock TMemoryBlock::SubView(int64_t n) const
{
    const int64_t position = cursor + n;
    CheckPosition(position);
    // An out-of-range start yields an empty view at the clamped address instead of a view reaching
    // past the end.
    if (position < 0 || static_cast<uint64_t>(position) >= size)
        return MakeView(AddressAt(position), 0);
    return MakeView(base + position, size - static_cast<size_t>(position));
}
