#include "core/strings/GuardedBuffer.h"

#include "core/diagnostics/Diagnostics.h"
#include "core/diagnostics/MessageBoxes.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace GuardedBuffer {
namespace {

// Recently released blocks; the oldest goes back to the heap when a new one
// arrives. One per thread: Strings are released on the search threads too.
// Strings released after a thread's quarantine has gone (static ones at the
// end of the program) go back to the heap at once.
thread_local bool quarantineGone = false;

class TQuarantine
{
public:
    ~TQuarantine()
    {
        quarantineGone = true;
        for (char* block : blocks)
            std::free(block);
    }

    void Add(char* block)
    {
        std::free(blocks[next]);
        blocks[next] = block;
        next = (next + 1) % Size;
    }

private:
    static constexpr size_t Size = 64;
    char* blocks[Size] = {};
    size_t next = 0;
};

void Quarantine(char* block)
{
    if (quarantineGone) {
        std::free(block);
        return;
    }
    thread_local TQuarantine quarantine;
    quarantine.Add(block);
}

void ReportBadRelease(const char* guard, const char* what)
{
    const auto address = reinterpret_cast<uintptr_t>(guard);
    char message[96];
    std::snprintf(message, sizeof message, "   dealloc %04lx:%04lx: %s\n",
                  static_cast<unsigned long>(address >> 16),
                  static_cast<unsigned long>(address & 0xFFFF), what);
    LogRecord(message);
    ShowError("chardealloc problem!");
}

} // namespace

char* Allocate(size_t n)
{
    auto* block = static_cast<char*>(std::malloc(n + 2));
    if (!block)
        OutOfMemory();
    block[0] = LiveMark;
    return block + 1;
}

void Release(char* buffer)
{
    char* guard = buffer - 1;
    switch (*guard) {
    case LiveMark:
        *guard = ReleasedMark;
        Quarantine(guard);
        break;
    case ReleasedMark:
        ReportBadRelease(guard, "ALREADY DEALLOC'ED");
        break;
    default:
        ReportBadRelease(guard, "MEMORY CORRUPTED");
        break;
    }
}

void Poison([[maybe_unused]] const char* from, [[maybe_unused]] size_t n)
{
#if defined(__SANITIZE_ADDRESS__)
    ASAN_POISON_MEMORY_REGION(from, n);
#endif
}

void Unpoison([[maybe_unused]] const char* from, [[maybe_unused]] size_t n)
{
#if defined(__SANITIZE_ADDRESS__)
    ASAN_UNPOISON_MEMORY_REGION(from, n);
#endif
}

} // namespace GuardedBuffer
