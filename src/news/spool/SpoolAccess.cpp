/*
 * Opens and reads news spool files that other programs may hold or rewrite. SpoolAccessRetry wraps
 * any open call, retrying sharing errors quietly and then asking the user in a Retry/Cancel box
 * that names the group, the problem and the path; OpenSpoolFile and ReadSpoolFile are built on it.
 * ReadWholeFile reads without asking anybody, and SpoolFilePath returns a fixed name as it is
 * spelled on disk.
 */
#include "news/spool/SpoolAccess.h"

#include "core/diagnostics/MessageBoxes.h"
#include "core/prompter/TPrompter.h"
#include "core/texts/Language.h"
#include "platform/files/FileSystem.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int SilentAttempts = 100;
constexpr int RetryPauseMicroseconds = 10000;
constexpr int CannotAccessText = 4277;
constexpr int FileErrorCaption = 4257;
constexpr int NotFoundText = 4221;
constexpr int SharingText = 4224;
constexpr int TooManyFilesText = 4226;
constexpr int UnknownErrorText = 4227;

// The errors DOS reported as sharing or protection errors; a temporary active
// list that exists already means another writer is at work.
bool IsSharingError(int error)
{
    // EEXIST is here because the spool lock is a file created exclusively: finding it already
    // there means waiting, not failing.
    return error == EACCES || error == EPERM || error == EBUSY || error == ETXTBSY ||
           error == EEXIST || error == EAGAIN;
}

int ProblemText(int error)
{
    if (error == ENOENT || error == ENOTDIR)
        return NotFoundText;
    if (error == EMFILE || error == ENFILE)
        return TooManyFilesText;
    if (IsSharingError(error))
        return SharingText;
    return UnknownErrorText;
}

} // namespace

int SpoolAccessRetry(const SubString& groupName, const SubString& path,
                     const std::function<int()>& open)
{
    int silentTries = 0;
    for (;;) {
        // Cleared so that an open returning -1 without setting errno gives error 0, which is no
        // sharing error and goes straight to the user as an unknown error.
        errno = 0;
        const int fd = open();
        if (fd >= 0)
            return fd;
        const int error = errno;
        // With 100 tries and a 10 ms pause each, a file held for less than about a second is
        // waited for without a prompt.
        if (IsSharingError(error) && ++silentTries < SilentAttempts) {
            ThePrompter().YieldToOthers();
            ::usleep(RetryPauseMicroseconds);
            continue;
        }
        // After the user picks Retry, another full round of silent tries runs before the next
        // prompt.
        silentTries = 0;
        const String text = FormatText(CannotAccessText,
                                       {groupName, LoadText(ProblemText(error)), SubString(path)});
        // Enter gives up: a spool that stays out of reach must not keep the program asking.
        const int answer = ThePrompter().MessageBox(
            text, LoadText(FileErrorCaption), Mb::RetryCancel | Mb::IconError | Mb::DefaultButton2);
        if (answer != Id::Retry)
            return -1;
    }
}

int OpenSpoolFile(const SubString& groupName, const SubString& path)
{
    const String file(path);
    return SpoolAccessRetry(groupName, path,
                            [&file] { return ::open(file.CStr(), O_RDONLY | O_CLOEXEC); });
}

bool ReadDescriptor(int fd, std::string& text)
{
    text.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A read broken by a signal is repeated, not reported.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        text.append(buffer, size_t(n));
    }
}

bool ReadSpoolFile(const SubString& groupName, const SubString& path, std::string& text)
{
    const int fd = OpenSpoolFile(groupName, path);
    if (fd < 0)
        return false;
    const bool ok = ReadDescriptor(fd, text);
    ::close(fd);
    return ok;
}

bool ReadWholeFile(const SubString& path, std::string& text)
{
    const int fd = ::open(String(path).CStr(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ReadDescriptor(fd, text);
    ::close(fd);
    return ok;
}

String SpoolFilePath(const SubString& directory, const SubString& name)
{
    const String found = FindFixedName(directory, name);
    return found.IsEmpty() ? JoinPath(directory, name) : found;
}
