#include "platform/files/TMailboxLock.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int StaleSeconds = 300;
constexpr auto RetryInterval = std::chrono::milliseconds(50);

// A dot-lock nobody holds any more: its process is gone, or it is very old.
bool IsStale(const String& lockPath)
{
    struct stat info;
    if (::stat(lockPath.CStr(), &info) != 0)
        return false;
    if (std::time(nullptr) - info.st_mtime > StaleSeconds)
        return true;
    FILE* file = std::fopen(lockPath.CStr(), "r");
    if (!file)
        return false;
    long pid = 0;
    const bool hasPid = std::fscanf(file, "%ld", &pid) == 1 && pid > 0;
    std::fclose(file);
    return hasPid && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

} // namespace

TMailboxLock::TMailboxLock(const SubString& file, int waitMilliseconds)
    : path(file), lockPath(path + ".lock")
{
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMilliseconds);
    // The dot-lock first, then the file lock. A program that holds the file
    // lock and waits for the dot-lock must not wait for us in turn: when the
    // file lock is busy the dot-lock goes back until the next try.
    for (;;) {
        const Outcome dot = TryDotLock();
        if (dot != Outcome::Busy) {
            const Outcome own = TryFileLock();
            if (own != Outcome::Busy)
                return;
            ReleaseDotLock();
        }
        if (std::chrono::steady_clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(RetryInterval);
    }
    contended = true;
}

TMailboxLock::~TMailboxLock()
{
    if (fileFd >= 0)
        ::close(fileFd);
    ReleaseDotLock();
}

void TMailboxLock::ReleaseDotLock()
{
    if (dotLocked)
        ::unlink(lockPath.CStr());
    dotLocked = false;
}

TMailboxLock::Outcome TMailboxLock::TryDotLock()
{
    const int fd = ::open(lockPath.CStr(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
        const String pid = String::Format("%ld\n", static_cast<long>(::getpid()));
        [[maybe_unused]] const ssize_t written = ::write(fd, pid.CStr(), pid.Length());
        ::close(fd);
        dotLocked = true;
        return Outcome::Taken;
    }
    if (errno != EEXIST)
        return Outcome::Unavailable;
    if (IsStale(lockPath))
        ::unlink(lockPath.CStr());
    return Outcome::Busy;
}

TMailboxLock::Outcome TMailboxLock::TryFileLock()
{
    const int fd = ::open(path.CStr(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return Outcome::Unavailable;
    struct flock lock
    {
    };
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_SETLK, &lock) == 0) {
        fileFd = fd;
        return Outcome::Taken;
    }
    const int error = errno;
    ::close(fd);
    return error == EAGAIN || error == EACCES ? Outcome::Busy : Outcome::Unavailable;
}
