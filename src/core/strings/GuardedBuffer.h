#pragma once

#include <cstddef>

// Character buffers preceded by one guard byte: "*" while live, "," once
// released. Releasing a buffer twice, or one whose guard byte was
// overwritten, is logged with a traceback and reported; the memory is then
// left alone. Released buffers stay in a short quarantine before they go back
// to the heap, so that a second release of a recent buffer is recognised
// instead of reading freed memory.
namespace GuardedBuffer {

constexpr char LiveMark = '*';
constexpr char ReleasedMark = ',';

// A buffer for n characters and the terminating NUL; fatal when no memory.
char* Allocate(size_t n);
void Release(char* buffer);

// Under AddressSanitizer, makes [from, from + n) inaccessible or accessible
// again; a no-op otherwise.
void Poison(const char* from, size_t n);
void Unpoison(const char* from, size_t n);

} // namespace GuardedBuffer
