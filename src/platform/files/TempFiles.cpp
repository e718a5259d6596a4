/*
 * Finds or makes one private work directory per user under TEMP, TMPDIR or /tmp, caches its path
 * and checks it again on every use. TempFileName creates its unique files there.
 */
#include "platform/files/TempFiles.h"

#include "platform/files/FileSystem.h"
#include "platform/system/Environment.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

String BaseTempDirectory()
{
    String base;
    if (GetEnvironment("TEMP", base) && !base.IsEmpty())
        return base;
    if (GetEnvironment("TMPDIR", base) && !base.IsEmpty())
        return base;
    return "/tmp";
}

// A directory that only this user can enter, and that nobody else can swap.
bool IsPrivateDirectory(const char* path)
{
    struct stat info;
    // lstat does not follow links, so a symbolic link to some other directory fails S_ISDIR; the
    // owner must be this user and no group or other bits may be set.
    return ::lstat(path, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid() &&
           (info.st_mode & 077) == 0;
}

String MakeWorkDirectory()
{
    const String base = BaseTempDirectory();
    const String wanted = JoinPath(base, String::Format("vormel-%u", unsigned(::getuid())));
    // An existing directory of that name is reused only when it passes the privacy check.
    if (::mkdir(wanted.CStr(), 0700) == 0 || IsPrivateDirectory(wanted.CStr()))
        return wanted + "/";
    // Someone else holds the usual name: take a fresh private one instead.
    String fresh = wanted + "-XXXXXX";
    return ::mkdtemp(fresh.WritableBuffer()) ? fresh + "/" : String();
}

} // namespace

String TempDirectory()
{
    static String directory;
    // The cached path is checked again each time, so a directory that was removed or changed is
    // replaced by a new one.
    if (directory.IsEmpty() || !IsPrivateDirectory(directory.CStr()))
        directory = MakeWorkDirectory();
    return directory;
}

String TempFileName(const char* prefix, const char* extension)
{
    const String directory = TempDirectory();
    if (directory.IsEmpty())
        return String();
    const SubString suffix(extension);
    String path = directory + prefix + "XXXXXX" + suffix;
    // The second argument keeps the extension after the six X, so only those X are replaced.
    const int fd = ::mkstemps(path.WritableBuffer(), static_cast<int>(suffix.Length()));
    if (fd < 0)
        return String();
    ::close(fd);
    return path;
}
