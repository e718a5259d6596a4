/*
 * Implements the crash-safe writes that SafeFile.h declares, on POSIX descriptors. New contents go
 * to a temporary file beside the target, are flushed with fsync and renamed over it, and then
 * SyncDirectoryOf flushes the directory so that the rename itself persists. Backups are hard links
 * where possible, so the old contents keep a name until the rename replaces path.
 */
#include "platform/files/SafeFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// This is the part of the path before its last "/": "a/b/c" gives "a/b", "/c" gives "/", and "c"
// gives ".".
String DirectoryOf(const SubString& path)
{
    const auto* slash = static_cast<const char*>(memrchr(path.Text(), '/', path.Length()));
    if (!slash)
        return ".";
    if (slash == path.Text())
        return "/";
    return path.Left(static_cast<unsigned>(slash - path.Text()));
}

// Copies a file's bytes into a new file; for backups where a hard link is impossible.
bool CopyFile(const String& from, const String& to)
{
    const int in = ::open(from.CStr(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    const int out = ::open(to.CStr(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    bool ok = out >= 0;
    char buffer[65536];
    while (ok) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        ok = WriteAll(out, buffer, static_cast<size_t>(n));
    }
    // The copy is flushed before it is closed, so the backup is on disk before the caller replaces
    // the original.
    ok = ok && ::fsync(out) == 0;
    if (out >= 0)
        ok = ::close(out) == 0 && ok;
    ::close(in);
    return ok;
}

} // namespace

bool WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

void SyncDirectoryOf(const SubString& path)
{
    const int fd = ::open(DirectoryOf(path).CStr(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool WriteFileAtomically(const SubString& path, const char* data, size_t size)
{
    const String target(path);
    String temporary = target + ".XXXXXX";
    // mkostemp replaces the six X in place and creates the file exclusively; keeping it beside the
    // target keeps the rename within one file system.
    const int fd = ::mkostemp(temporary.WritableBuffer(), O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat old;
    if (::stat(target.CStr(), &old) == 0)
        ::fchmod(fd, old.st_mode & 07777);
    bool ok = WriteAll(fd, data, size) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    // The rename happens only after fsync and close have succeeded, so the target never names
    // partial bytes; on any failure the temporary file is removed and the target is left as it
    // was.
    ok = ok && std::rename(temporary.CStr(), target.CStr()) == 0;
    if (!ok) {
        ::unlink(temporary.CStr());
        return false;
    }
    SyncDirectoryOf(target);
    return true;
}

bool MakeBackup(const SubString& path, const SubString& backupPath)
{
    const String target(path);
    const String backup(backupPath);
    ::unlink(backup.CStr());
    // An ENOENT from link counts as success, as there is nothing to back up; any other link
    // failure, such as across file systems, falls back to a byte copy.
    return ::link(target.CStr(), backup.CStr()) == 0 || errno == ENOENT || CopyFile(target, backup);
}

bool CopyBytes(int source, int64_t from, int64_t to, int target)
{
    char buffer[65536];
    while (from < to) {
        const size_t wanted = static_cast<size_t>(std::min<int64_t>(to - from, sizeof buffer));
        // pread leaves the source's own offset alone; a read of 0 before reaching to means the
        // file is shorter than the range, and this reports failure.
        const ssize_t n = ::pread(source, buffer, wanted, from);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0 || !WriteAll(target, buffer, static_cast<size_t>(n)))
            return false;
        from += n;
    }
    return true;
}

bool RenameWithoutReplacing(const SubString& from, const SubString& to)
{
    const String source(from);
    const String target(to);
    if (::renameat2(AT_FDCWD, source.CStr(), AT_FDCWD, target.CStr(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system that cannot refuse by itself: look first.
    struct stat info;
    // lstat is used so that even a dangling symbolic link at the target counts as existing.
    return ::lstat(target.CStr(), &info) != 0 && errno == ENOENT &&
           std::rename(source.CStr(), target.CStr()) == 0;
}

bool ReplaceFile(const SubString& newPath, const SubString& path, const SubString& backupPath)
{
    const String target(path);
    if (!backupPath.IsEmpty() && !MakeBackup(path, backupPath))
        return false;
    if (std::rename(String(newPath).CStr(), target.CStr()) != 0)
        return false;
    SyncDirectoryOf(target);
    return true;
}
