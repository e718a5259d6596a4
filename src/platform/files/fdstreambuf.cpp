/*
 * Buffers stream output in a 64 KB array and writes it to a descriptor that it owns through
 * WriteAll. position holds the file offset of the first buffered byte, so Tell adds the bytes
 * still buffered. ofdstream opens the descriptor, hands it to the buffer and turns its failures
 * into badbit.
 */
#include "platform/files/fdstreambuf.h"

#include "platform/files/SafeFile.h"

#include <fcntl.h>
#include <unistd.h>

fdstreambuf::~fdstreambuf()
{
    Close();
}

bool fdstreambuf::Attach(int descriptor)
{
    // Any descriptor held before is flushed and closed first; a descriptor whose offset cannot be
    // read is closed here, so the caller gives up ownership either way.
    Close();
    const off_t offset = ::lseek(descriptor, 0, SEEK_CUR);
    if (offset < 0) {
        ::close(descriptor);
        return false;
    }
    fd = descriptor;
    position = offset;
    failed = false;
    // The buffer is allocated once and reused when later descriptors are attached.
    if (!buffer)
        buffer = std::make_unique<char[]>(BufferSize);
    setp(buffer.get(), buffer.get() + BufferSize);
    return true;
}

bool fdstreambuf::Flush()
{
    if (fd < 0)
        return false;
    const size_t count = static_cast<size_t>(pptr() - pbase());
    // After one failed write, later flushes drop the buffered bytes but still advance position, so
    // Tell keeps counting everything handed to the stream.
    if (count > 0 && !failed)
        failed = !WriteAll(fd, pbase(), count);
    position += static_cast<Position>(count);
    setp(buffer.get(), buffer.get() + BufferSize);
    return !failed;
}

bool fdstreambuf::SyncToDisk()
{
    return Flush() && ::fsync(fd) == 0;
}

bool fdstreambuf::Close()
{
    if (fd < 0)
        return false;
    const bool flushed = Flush();
    const bool closed = ::close(fd) == 0;
    fd = -1;
    setp(nullptr, nullptr);
    return flushed && closed;
}

fdstreambuf::int_type fdstreambuf::overflow(int_type c)
{
    if (!Flush())
        return traits_type::eof();
    // Flush has just emptied the buffer, so there is always room for this one character.
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

std::streamsize fdstreambuf::xsputn(const char* data, std::streamsize n)
{
    if (fd < 0)
        return 0;
    // A piece that fits is copied into the buffer. A larger one, say 100 KB against 64 KB free, is
    // written directly after a flush, which keeps the file order.
    if (n <= epptr() - pptr()) {
        traits_type::copy(pptr(), data, static_cast<size_t>(n));
        pbump(static_cast<int>(n));
        return n;
    }
    // Large pieces go straight to the file after what is buffered.
    if (!Flush())
        return 0;
    failed = !WriteAll(fd, data, static_cast<size_t>(n));
    if (failed)
        return 0;
    position += n;
    return n;
}

bool fdstreambuf::Truncate(Position length)
{
    if (fd < 0)
        return false;
    setp(buffer.get(), buffer.get() + BufferSize);
    position = length;
    return ::ftruncate(fd, length) == 0;
}

int fdstreambuf::sync()
{
    return Flush() ? 0 : -1;
}

fdstreambuf::pos_type fdstreambuf::seekoff(off_type offset, std::ios_base::seekdir direction,
                                           std::ios_base::openmode which)
{
    // Only the current position can be asked for; the file is written in sequence.
    if (fd < 0 || offset != 0 || direction != std::ios_base::cur || !(which & std::ios_base::out))
        return pos_type(off_type(-1));
    // tellp calls seekoff(0, cur, out), and this is the only form answered.
    return pos_type(Tell());
}

ofdstream::ofdstream() : std::ostream(&buffer) {}

bool ofdstream::Open(const SubString& path, int flags, unsigned mode)
{
    const int fd = ::open(String(path).CStr(), flags | O_CLOEXEC, mode);
    // The offset of an appending descriptor moves to the end only with its
    // first write; positions must count from there already.
    if (fd >= 0 && (flags & O_APPEND) && ::lseek(fd, 0, SEEK_END) < 0) {
        ::close(fd);
        setstate(std::ios_base::badbit);
        return false;
    }
    // When Attach fails it has already closed fd.
    if (fd < 0 || !buffer.Attach(fd)) {
        setstate(std::ios_base::badbit);
        return false;
    }
    // clear() resets state bits left over from an earlier file on this stream.
    clear();
    return true;
}

bool ofdstream::Create(const SubString& path, unsigned mode)
{
    // O_EXCL with O_CREAT refuses any existing name, including a symbolic link.
    return Open(path, O_WRONLY | O_CREAT | O_EXCL, mode);
}

bool ofdstream::OpenForAppend(const SubString& path, unsigned mode)
{
    return Open(path, O_WRONLY | O_CREAT | O_APPEND, mode);
}

bool ofdstream::SyncToDisk()
{
    if (!buffer.SyncToDisk())
        setstate(std::ios_base::badbit);
    return good();
}

bool ofdstream::Truncate(fdstreambuf::Position length)
{
    return buffer.Truncate(length);
}

bool ofdstream::Close()
{
    if (!buffer.Close())
        setstate(std::ios_base::badbit);
    return !bad();
}
