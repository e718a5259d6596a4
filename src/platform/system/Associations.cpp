#include "platform/system/Associations.h"

#include "core/strings/Ansi.h"
#include "platform/files/FileSystem.h"
#include "platform/system/Environment.h"

#include <cctype>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <unordered_map>
#include <utility>
#include <vector>

extern char** environ;

namespace {

std::vector<std::string> SplitList(const std::string& list)
{
    std::vector<std::string> items;
    size_t from = 0;
    while (from <= list.size()) {
        const size_t colon = std::min(list.find(':', from), list.size());
        if (colon > from)
            items.push_back(list.substr(from, colon - from));
        from = colon + 1;
    }
    return items;
}

std::string Home()
{
    String home;
    return GetEnvironment("HOME", home) ? std::string(home.CStr()) : std::string();
}

// The files of a look-up: those the variable names, else the user's file and the system's.
std::vector<std::string> LookupFiles(const char* variable, const char* userFile,
                                     const char* systemFile, bool& overridden)
{
    String list;
    overridden = GetEnvironment(variable, list);
    if (overridden)
        return SplitList(list.CStr());
    std::vector<std::string> files;
    const std::string home = Home();
    if (!home.empty())
        files.push_back(home + "/" + userFile);
    files.push_back(systemFile);
    return files;
}

// MIME type names are ASCII; desktop files and the MIME-info directory use them in lower case.
std::string AsciiLower(const SubString& text)
{
    std::string lowered(text.Text(), text.Length());
    for (char& c : lowered)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return lowered;
}

bool EqualNoCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

std::string Trimmed(const std::string& s)
{
    const size_t first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::string();
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

std::vector<std::string> Words(const std::string& line)
{
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        const size_t from = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        if (i > from)
            words.push_back(line.substr(from, i - from));
    }
    return words;
}

// Characters that would give a command a meaning only a shell can give it.
bool NeedsShell(const std::string& command)
{
    return command.find_first_of("|&;<>`$()*?[]{}~\n") != std::string::npos;
}

// A mailcap line split at its unescaped ";" into trimmed fields.
std::vector<std::string> MailcapFields(const std::string& line)
{
    std::vector<std::string> fields(1);
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\' && i + 1 < line.size())
            fields.back() += line[++i];
        else if (line[i] == ';')
            fields.emplace_back();
        else
            fields.back() += line[i];
    }
    for (auto& field : fields)
        field = Trimmed(field);
    return fields;
}

bool TypeMatches(const std::string& pattern, const std::string& type)
{
    const size_t slash = pattern.find('/');
    if (slash != std::string::npos && pattern.compare(slash, std::string::npos, "/*") == 0)
        return type.size() > slash &&
               EqualNoCase(pattern.substr(0, slash + 1), type.substr(0, slash + 1));
    return EqualNoCase(pattern, type) ||
           (slash == std::string::npos &&
            EqualNoCase(pattern + "/", type.substr(0, pattern.size() + 1)));
}

// The view command of a mailcap entry without its final "%s"; empty when the
// entry cannot be run without a shell or a terminal, or the file is not its
// last argument.
std::string ProgramOfMailcapEntry(const std::vector<std::string>& fields)
{
    if (fields.size() < 2)
        return std::string();
    for (size_t i = 2; i < fields.size(); ++i) {
        const std::string flag = fields[i].substr(0, fields[i].find('='));
        if (EqualNoCase(Trimmed(flag), "needsterminal") ||
            EqualNoCase(Trimmed(flag), "copiousoutput") || EqualNoCase(Trimmed(flag), "test"))
            return std::string();
    }
    std::vector<std::string> words = Words(fields[1]);
    if (words.size() < 2)
        return std::string();
    const std::string last = words.back();
    if (last != "%s" && last != "'%s'" && last != "\"%s\"")
        return std::string();
    words.pop_back();
    std::string program;
    for (const auto& word : words) {
        if (word.find('%') != std::string::npos)
            return std::string();
        program += (program.empty() ? "" : " ") + word;
    }
    return NeedsShell(program) ? std::string() : program;
}

// The entries of a mailcap file that a program can be run from: type
// pattern and program, in file order.
using TMailcapEntries = std::vector<std::pair<std::string, std::string>>;

TMailcapEntries ReadMailcap(std::istream& file)
{
    TMailcapEntries entries;
    std::string line;
    std::string entry;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line.back() == '\\') {
            entry += line.substr(0, line.size() - 1);
            continue;
        }
        entry += line;
        const std::string text = Trimmed(entry);
        entry.clear();
        if (text.empty() || text[0] == '#')
            continue;
        const std::vector<std::string> fields = MailcapFields(text);
        std::string program = ProgramOfMailcapEntry(fields);
        if (!program.empty())
            entries.emplace_back(fields[0], std::move(program));
    }
    return entries;
}

// Extension (in lower case) to MIME type; the first line that names an extension wins.
using TExtensionTypes = std::unordered_map<std::string, std::string>;

TExtensionTypes ReadMimeTypes(std::istream& file)
{
    TExtensionTypes types;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        const std::vector<std::string> words = Words(Trimmed(line));
        for (size_t i = 1; i < words.size(); ++i)
            types.try_emplace(AsciiLower(SubString(words[i].data(), unsigned(words[i].size()))),
                              words[0]);
    }
    return types;
}

// What the files of a look-up say, each read again only when it changed on
// disk: every part of a message asks, and a message may have thousands.
template <typename TParsed> class TFileCache
{
public:
    explicit TFileCache(TParsed (*parse)(std::istream&)) : parse(parse) {}

    const TParsed& Get(const std::string& path)
    {
        const TFileStamp stamp = FileStamp(path.c_str());
        TEntry& entry = entries[path];
        if (!entry.read || entry.stamp != stamp) {
            // Only a regular file of a sane size: a directory or a device
            // named here would never end.
            std::vector<char> contents;
            ReadSmallFile(path.c_str(), MaxFileSize, contents);
            std::istringstream file(std::string(contents.begin(), contents.end()));
            entry.parsed = parse(file);
            entry.stamp = stamp;
            entry.read = true;
        }
        return entry.parsed;
    }

private:
    static constexpr size_t MaxFileSize = 16 * 1024 * 1024;

    struct TEntry
    {
        bool read = false;
        TFileStamp stamp;
        TParsed parsed;
    };

    TParsed (*parse)(std::istream&);
    std::unordered_map<std::string, TEntry> entries;
};

// What the look-ups learnt during this run. Files are read again when they
// change; the desktop's answers (its default program, the desktop entries,
// the type descriptions) are asked once per type, as starting xdg-mime for
// every part of a message would take seconds.
struct TAssociationCache
{
    TFileCache<TMailcapEntries> mailcaps{ReadMailcap};
    TFileCache<TExtensionTypes> mimeTypes{ReadMimeTypes};
    std::unordered_map<std::string, std::string> defaultEntries; // by lower-case type
    std::unordered_map<std::string, std::string> desktopValues;  // by directories, file and key
    std::unordered_map<std::string, String> comments;            // by directory and type
};

TAssociationCache& Cache()
{
    static TAssociationCache cache;
    return cache;
}

std::string MailcapProgram(const std::string& type, bool& overridden)
{
    for (const auto& path : LookupFiles("VORMEL_MAILCAP", ".mailcap", "/etc/mailcap", overridden)) {
        for (const auto& [pattern, program] : Cache().mailcaps.Get(path)) {
            if (TypeMatches(pattern, type))
                return program;
        }
    }
    return std::string();
}

// The first line another program writes; empty when it cannot be run.
std::string FirstOutputLine(const std::vector<std::string>& arguments)
{
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return std::string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int failed = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    std::string output;
    if (!failed) {
        char chunk[256];
        ssize_t got;
        while ((got = ::read(pipeEnds[0], chunk, sizeof chunk)) > 0 && output.size() < 4096)
            output.append(chunk, size_t(got));
    }
    // Closed before waiting: a program with more to say then ends on a broken
    // pipe instead of waiting for a reader for ever.
    ::close(pipeEnds[0]);
    if (!failed)
        ::waitpid(pid, nullptr, 0);
    return Trimmed(output.substr(0, output.find('\n')));
}

std::vector<std::string> DataDirectories()
{
    std::vector<std::string> directories;
    String value;
    if (GetEnvironment("XDG_DATA_HOME", value) && value.Length() > 0 && value[0] == '/')
        directories.push_back(value.CStr());
    else if (const std::string home = Home(); !home.empty())
        directories.push_back(home + "/.local/share");
    const bool set = GetEnvironment("XDG_DATA_DIRS", value) && value.Length() > 0;
    for (const auto& directory : SplitList(set ? value.CStr() : "/usr/local/share:/usr/share"))
        directories.push_back(directory);
    return directories;
}

// The value of a key of a desktop entry's main group; empty when the entry
// or the key is missing.
std::string DesktopEntryValue(const std::string& desktopFile, const char* key)
{
    if (desktopFile.find('/') != std::string::npos || desktopFile.empty())
        return std::string();
    const std::vector<std::string> directories = DataDirectories();
    std::string cacheKey = desktopFile + "\n" + key;
    for (const auto& directory : directories)
        cacheKey += "\n" + directory;
    auto [cached, added] = Cache().desktopValues.try_emplace(cacheKey);
    if (!added)
        return cached->second;
    const std::string prefix = std::string(key) + "=";
    for (const auto& directory : directories) {
        std::ifstream file(directory + "/applications/" + desktopFile);
        std::string line;
        while (std::getline(file, line)) {
            if (line.compare(0, prefix.size(), prefix) == 0)
                return cached->second = Trimmed(line.substr(prefix.size()));
        }
    }
    return std::string();
}

// The command line of a desktop entry without its field codes; empty when it
// needs a shell or does not take a file.
std::string DesktopEntryProgram(const std::string& desktopFile)
{
    std::string program;
    for (const auto& word : Words(DesktopEntryValue(desktopFile, "Exec"))) {
        if (word.size() == 2 && word[0] == '%')
            continue;
        if (word.find('%') != std::string::npos)
            return std::string();
        program += (program.empty() ? "" : " ") + word;
    }
    return NeedsShell(program) ? std::string() : program;
}

// The desktop entry the desktop opens files of the type with; none while
// tests replace the associations.
std::string DefaultDesktopEntry(const SubString& type)
{
    String replaced;
    if (GetEnvironment("VORMEL_MAILCAP", replaced))
        return std::string();
    const std::string wanted = AsciiLower(type);
    auto [cached, added] = Cache().defaultEntries.try_emplace(wanted);
    if (added)
        cached->second = FirstOutputLine({"xdg-mime", "query", "default", wanted});
    return cached->second;
}

// The description of a shared MIME-info file: its first comment, the one
// without a language; empty when it has none.
String CommentOfMimeInfo(const std::string& path)
{
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        const size_t open = line.find("<comment>");
        if (open == std::string::npos)
            continue;
        const size_t close = line.find("</comment>", open);
        if (close == std::string::npos)
            return String();
        const std::string comment = line.substr(open + 9, close - open - 9);
        return Utf8ToAnsi(SubString(comment.data(), unsigned(comment.size())));
    }
    return String();
}

} // namespace

String ExtensionMimeType(const SubString& extension)
{
    const std::string wanted(extension.Text(), extension.Length());
    if (wanted.empty())
        return String();
    bool overridden = false;
    for (const auto& path :
         LookupFiles("VORMEL_MIME_TYPES", ".mime.types", "/etc/mime.types", overridden)) {
        const TExtensionTypes& types = Cache().mimeTypes.Get(path);
        const auto found = types.find(AsciiLower(extension));
        if (found != types.end())
            return String(found->second.c_str());
    }
    return String();
}

String MimeTypeProgram(const SubString& type)
{
    const std::string wanted(type.Text(), type.Length());
    if (wanted.empty() || NeedsShell(wanted))
        return String();
    bool overridden = false;
    std::string program = MailcapProgram(wanted, overridden);
    if (program.empty() && !overridden) {
        program = DesktopEntryProgram(DefaultDesktopEntry(type));
    }
    return String(program.c_str());
}

String MimeTypeComment(const SubString& type)
{
    const std::string wanted = AsciiLower(type);
    if (wanted.find("..") != std::string::npos || wanted.find('/') == std::string::npos ||
        wanted.find('/') != wanted.rfind('/'))
        return String();
    String directory;
    if (!GetEnvironment("VORMEL_MIME_INFO", directory))
        directory = "/usr/share/mime";
    const std::string path = std::string(directory.CStr()) + "/" + wanted + ".xml";
    auto [cached, added] = Cache().comments.try_emplace(path);
    if (added)
        cached->second = CommentOfMimeInfo(path);
    return cached->second;
}

String MimeTypeIcon(const SubString& type)
{
    const std::string wanted(type.Text(), type.Length());
    if (wanted.empty() || NeedsShell(wanted))
        return String();
    return String(DesktopEntryValue(DefaultDesktopEntry(type), "Icon").c_str());
}
