#pragma once

#include <cstddef>
#include <cstdint>

// Texts larger than a String can hold live in one contiguous block reached
// through a cursor. Every cursor movement is compared with the block's size;
// a position at or past the end is reported at once with a message box and
// the operation then goes on, so that overruns show during use without
// stopping the program. Reads never touch memory outside the block.
//
// A block either owns its memory (allocated with AllocBlock, released with
// FreeBlock or on destruction) or is a view of memory it does not own.
// Owning blocks move but do not copy; views are made with MakeView and SubView.
class TMemoryBlock
{
public:
    TMemoryBlock() = default;
    TMemoryBlock(TMemoryBlock&& other) noexcept;
    TMemoryBlock& operator=(TMemoryBlock&& other) noexcept;
    TMemoryBlock(const TMemoryBlock&) = delete;
    TMemoryBlock& operator=(const TMemoryBlock&) = delete;
    ~TMemoryBlock();

    static TMemoryBlock MakeView(char* address, size_t length);

    // A zero-filled block of that size, not yet locked; false when no memory.
    bool AllocBlock(size_t bytes);
    void FreeBlock();
    // Makes the block's memory reachable: size and base set, cursor 0.
    // Null when there is no block.
    char* LockBlock();
    void UnlockBlock();

    bool HasBlock() const { return storage != nullptr; }
    size_t Size() const { return size; }
    int64_t Cursor() const { return cursor; }
    char* Base() const { return base; }

    // The address at the cursor, held within the block and its end.
    char* Current() const;
    void Advance(int64_t n);
    // The byte at cursor + n; 0 when that lies outside the block.
    char ByteAt(int64_t n) const;
    // Moves the cursor by one, then gives the address at it.
    char* Next();
    // Gives the address at the cursor, then moves it by one.
    char* TakeNext();
    // A view from cursor + n to the end of the block.
    TMemoryBlock SubView(int64_t n) const;

private:
    // Reports a position outside the block; true when it lies inside.
    bool CheckPosition(int64_t position) const;
    char* AddressAt(int64_t position) const;

    char* storage = nullptr; // owned memory; null for a view or no block
    size_t allocated = 0;
    size_t size = 0;
    int64_t cursor = 0;
    char* base = nullptr;
};
