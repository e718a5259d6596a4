#pragma once

#include "core/strings/String.h"

#include <cstdint>
#include <memory>
#include <ostream>
#include <streambuf>

// An output buffer over a file descriptor it owns. Positions (tellp) count
// from the descriptor's offset when it was taken over, so a writer knows where
// its bytes went; a failed write is remembered and reported by Flush.
class fdstreambuf : public std::streambuf
{
public:
    using Position = int64_t;

    fdstreambuf() = default;
    ~fdstreambuf() override;
    fdstreambuf(const fdstreambuf&) = delete;
    fdstreambuf& operator=(const fdstreambuf&) = delete;

    // Takes over the open descriptor; false when its offset cannot be told.
    bool Attach(int descriptor);
    // Writes the buffered bytes; false when this or an earlier write failed.
    bool Flush();
    // Flush, then make the file's contents survive a crash.
    bool SyncToDisk();
    // Drops what is buffered and cuts the file back to length.
    bool Truncate(Position length);
    // Flush and close; false when anything failed.
    bool Close();
    int Descriptor() const { return fd; }
    Position Tell() const { return position + (pptr() - pbase()); }

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* data, std::streamsize n) override;
    int sync() override;
    pos_type seekoff(off_type offset, std::ios_base::seekdir direction,
                     std::ios_base::openmode which) override;

private:
    static constexpr size_t BufferSize = 64 * 1024;

    int fd = -1;
    Position position = 0; // file offset of the first buffered byte
    std::unique_ptr<char[]> buffer;
    bool failed = false;
};

// An output stream to a file through an fdstreambuf. A failure of any step
// sets the stream's bad bit.
class ofdstream : public std::ostream
{
public:
    ofdstream();

    // Creates a new file that must not exist yet (a symbolic link counts as existing).
    bool Create(const SubString& path, unsigned mode);
    // Opens a file for appending, creating it with the mode when it is missing.
    bool OpenForAppend(const SubString& path, unsigned mode);
    // Flushes and forces the bytes to disk.
    bool SyncToDisk();
    // Cuts the file back to length, dropping anything buffered.
    bool Truncate(fdstreambuf::Position length);
    bool Close();
    int Descriptor() const { return buffer.Descriptor(); }
    fdstreambuf::Position Tell() const { return buffer.Tell(); }

private:
    bool Open(const SubString& path, int flags, unsigned mode);

    fdstreambuf buffer;
};
