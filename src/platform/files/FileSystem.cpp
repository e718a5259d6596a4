/*
 * POSIX file helpers: stat-based stamps, sizes and tests, reading a small regular file whole,
 * searching PATH for a program, and listing the regular files of a directory that match a '*' and
 * '?' pattern. ReadSmallFile opens through OpenRegularFile, and FindFiles filters through
 * MatchesFilePattern, whose case folding covers ASCII letters only.
 */
#include "platform/files/FileSystem.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TFileStamp FileStamp(const char* path)
{
    struct stat info;
    TFileStamp stamp;
    if (path && ::stat(path, &info) == 0) {
        stamp.seconds = info.st_mtim.tv_sec;
        stamp.nanoseconds = info.st_mtim.tv_nsec;
        stamp.size = info.st_size;
    }
    return stamp;
}

bool FileExists(const char* path)
{
    struct stat info;
    return path && ::stat(path, &info) == 0;
}

int64_t FileSize(const char* path)
{
    struct stat info;
    return path && ::stat(path, &info) == 0 ? info.st_size : 0;
}

SubString FileExtension(const SubString& name)
{
    const SubString after = name.AfterLast('.');
    if (after.Length() == name.Length() || after.Find('/') >= 0 || after.Find('\\') >= 0)
        return SubString();
    return after;
}

bool IsDirectory(const char* path)
{
    struct stat info;
    return path && ::stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

int OpenRegularFile(const char* path)
{
    // Without waiting: opening a pipe for reading would wait for a writer.
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat info;
    // A directory sets EISDIR and any other kind EINVAL; errno is set after close so close can't
    // overwrite it, and a regular file is switched back to blocking so later reads wait as usual.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        errno = error;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// Reads in 64 KiB chunks until end of file. Example: with maxSize 100, a 150-byte file gives 150
// bytes on the first read, 150 > 100, so the call fails with EFBIG and contents is emptied.
bool ReadSmallFile(const char* path, size_t maxSize, std::vector<char>& contents)
{
    contents.clear();
    const int fd = OpenRegularFile(path);
    if (fd < 0)
        return false;
    constexpr size_t Chunk = 64 * 1024;
    int error = 0;
    for (;;) {
        const size_t used = contents.size();
        contents.resize(used + Chunk);
        const ssize_t n = ::read(fd, contents.data() + used, Chunk);
        // Shrinks to the bytes actually read before n is checked, so a failed read adds nothing.
        contents.resize(used + static_cast<size_t>(n > 0 ? n : 0));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            error = errno;
        else if (contents.size() > maxSize)
            error = EFBIG;
        // Stops on end of file, a read error or passing maxSize.
        if (n <= 0 || error)
            break;
    }
    ::close(fd);
    if (error) {
        contents.clear();
        // The error was saved before close, so the caller sees the read's or size check's errno.
        errno = error;
        return false;
    }
    return true;
}

String CurrentDirectory()
{
    char buffer[PATH_MAX];
    return ::getcwd(buffer, sizeof buffer) ? String(buffer) : String();
}

String ProgramPath()
{
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return n > 0 ? String(static_cast<unsigned>(n), buffer) : String();
}

String FindProgram(const SubString& name)
{
    // A program is a regular file this process may execute, as access judges it.
    const auto isProgram = [](const String& path) {
        struct stat info;
        return ::stat(path.CStr(), &info) == 0 && S_ISREG(info.st_mode) &&
               ::access(path.CStr(), X_OK) == 0;
    };
    if (name.IsEmpty())
        return String();
    // A name with a slash is a path and is checked as it is, not searched.
    if (name.Find('/') >= 0)
        return isProgram(name) ? String(name) : String();
    const char* path = std::getenv("PATH");
    // Without PATH, these two directories are searched in order.
    String directories = path ? path : "/usr/bin:/bin";
    while (!directories.IsEmpty()) {
        const String directory = String::NextToken(directories, ":");
        const String candidate = JoinPath(directory, name);
        if (isProgram(candidate))
            return candidate;
    }
    return String();
}

String JoinPath(const SubString& directory, const SubString& name)
{
    if (directory.IsEmpty() || directory[directory.Length() - 1] == '/')
        return directory + name;
    return directory + "/" + name;
}

SubString BaseName(const SubString& path)
{
    unsigned start = path.Length();
    while (start > 0 && path[start - 1] != '/' && path[start - 1] != '\\')
        --start;
    return path.Mid(start);
}

String FindFixedName(const SubString& directory, const SubString& name)
{
    String exact = JoinPath(directory, name);
    if (FileExists(exact.CStr()))
        return exact;
    String result;
    const String dirPath = directory.IsEmpty() ? String(".") : String(directory);
    if (DIR* dir = ::opendir(dirPath.CStr())) {
        while (const dirent* entry = ::readdir(dir)) {
            if (SubString(entry->d_name) == name) {
                String candidate = JoinPath(directory, entry->d_name);
                if (!IsDirectory(candidate.CStr())) {
                    result = candidate;
                    break;
                }
            }
        }
        ::closedir(dir);
    }
    return result;
}

namespace {

char FoldCase(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

// Example: "ab.txt" against "*.TXT": '.' fails on 'a' and then 'b', each time restarting one name
// character later after the star, then matches, and the letters match with case folded.
bool MatchesFilePattern(const SubString& name, const SubString& pattern)
{
    // Greedy with one step back to the last "*": linear for the patterns files use.
    unsigned n = 0, p = 0;
    int starAt = -1;
    unsigned resumeAt = 0;
    while (n < name.Length()) {
        if (p < pattern.Length() && pattern[p] == '*') {
            starAt = static_cast<int>(p++);
            resumeAt = n;
        } else if (p < pattern.Length() &&
                   (pattern[p] == '?' || FoldCase(pattern[p]) == FoldCase(name[n]))) {
            ++p;
            ++n;
        } else if (starAt >= 0) {
            // Only the last star is retried, and it takes one more name character each time.
            p = static_cast<unsigned>(starAt) + 1;
            n = ++resumeAt;
        } else {
            return false;
        }
    }
    // Trailing stars match an empty rest: "ab" matches "ab*".
    while (p < pattern.Length() && pattern[p] == '*')
        ++p;
    return p == pattern.Length();
}

TStringList FindFiles(const SubString& directory, const SubString& pattern)
{
    TStringList names;
    const String dirPath = directory.IsEmpty() ? String(".") : String(directory);
    DIR* dir = ::opendir(dirPath.CStr());
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        const SubString name(entry->d_name);
        if (!MatchesFilePattern(name, pattern))
            continue;
        struct stat info;
        // stat follows links; only regular files are listed, by name without the directory.
        if (::stat(JoinPath(directory, name).CStr(), &info) == 0 && S_ISREG(info.st_mode))
            names.AddTail(new String(name));
    }
    ::closedir(dir);
    return names;
}

TTime FileTime(const char* path)
{
    const TFileStamp stamp = FileStamp(path);
    // 0 when the stamp says the file does not exist.
    return stamp.Exists() ? stamp.seconds : 0;
}
