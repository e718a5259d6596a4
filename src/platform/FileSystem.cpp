/*
 * Thin POSIX wrappers over stat, getcwd, readlink and directory reads, plus path string helpers; a
 * null path gives an empty stamp, false or 0.
 */
#include "platform/FileSystem.h"

#include <climits>
#include <dirent.h>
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
    // An after-part as long as the name, or one holding a separator, yields no extension: "x.txt"
    // gives "txt", "a.b/c" gives nothing.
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

String CurrentDirectory()
{
    char buffer[PATH_MAX];
    return ::getcwd(buffer, sizeof buffer) ? String(buffer) : String();
}

String ProgramPath()
{
    char buffer[PATH_MAX];
    // readlink writes no terminating zero, so the length n it returns builds the string.
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return n > 0 ? String(static_cast<unsigned>(n), buffer) : String();
}

String JoinPath(const SubString& directory, const SubString& name)
{
    // An empty directory gives the name alone, and no separator is doubled.
    if (directory.IsEmpty() || directory[directory.Length() - 1] == '/')
        return directory + name;
    return directory + "/" + name;
}

SubString BaseName(const SubString& path)
{
    unsigned start = path.Length();
    // Walks back to the last '/' or '\': "a/b\c" gives "c".
    while (start > 0 && path[start - 1] != '/' && path[start - 1] != '\\')
        --start;
    return path.Mid(start);
}

// The exact path wins; otherwise the result is the first directory entry equal to the name under
// SubString's == that is not a directory, or an empty string.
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
