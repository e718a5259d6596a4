/*
 * Helpers that give tests scratch directories, file contents, shell-quoted words and a generated
 * UUPC demo environment. The scoped classes change process-wide state in their constructors and
 * undo it in their destructors. Nested objects must therefore be destroyed in reverse order of
 * creation to restore what was there.
 */
#include "support/TestFiles.h"

#include "Version.h"
#include "core/application/ApplicationValues.h"
#include "core/dates/DateTime.h"
#include "uupc/config/UupcConfiguration.h"
#include "uupc/startup/InitLocaleFormats.h"
#include "uupc/startup/Startup.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

TTempDir::TTempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "vormel-test-XXXXXX").string();
    // mkdtemp fills in the X's of the pattern in place through data(). If it fails, path is left
    // empty.
    path = ::mkdtemp(pattern.data()) ? pattern : std::string();
}

TTempDir::~TTempDir()
{
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

void WriteFile(const std::string& path, const std::string& contents)
{
    // Binary mode writes the text without newline translation. The temporary stream is flushed and
    // closed at the end of the statement.
    std::ofstream(path, std::ios::binary) << contents;
}

std::string ShellQuoted(const std::string& text)
{
    std::string result = "'";
    for (char c : text)
        result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return result + "'";
}

bool MakeDemoEnvironment(const std::string& directory)
{
    const char* source = std::getenv("VORMEL_SOURCE_DIR");
    if (!source)
        return false;
    const std::string command = "bash " +
                                ShellQuoted(std::string(source) + "/tools/make-demo-env.sh") + " " +
                                ShellQuoted(directory);
    FILE* maker = ::popen(command.c_str(), "r");
    if (!maker)
        return false;
    char line[4096];
    // The script prints NAME=value lines. Each one is exported with overwrite. Lines without "=",
    // or with "=" first, are skipped.
    while (std::fgets(line, sizeof line, maker)) {
        std::string assignment(line);
        while (!assignment.empty() && assignment.back() == '\n')
            assignment.pop_back();
        const size_t equals = assignment.find('=');
        if (equals != std::string::npos && equals > 0)
            ::setenv(assignment.substr(0, equals).c_str(), assignment.substr(equals + 1).c_str(),
                     1);
    }
    // Variables already exported stay set even when the script ends with a non-zero status.
    return ::pclose(maker) == 0;
}

bool StartInDemoEnvironment(const std::string& directory)
{
    if (!MakeDemoEnvironment(directory))
        return false;
    ::setenv("XDG_CONFIG_HOME", (directory + "/config").c_str(), 1);
    AppTitle() = BuildAppTitle(VersionMajor, VersionMinor);
    InitTimeZone();
    InitLocaleFormats();
    if (!LoadUupcConfiguration())
        return false;
    // This has to come after the configuration loads, because the settings path is built from its
    // Folders directory.
    SettingsFilePath() = BuildSettingsFilePath(TheUupcConfiguration().Folders());
    return true;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TScopedEnv::TScopedEnv(const char* n, const char* value) : name(n)
{
    // The old value is copied before setenv runs, since setenv may invalidate the pointer getenv
    // returned.
    const char* current = std::getenv(n);
    hadOld = current != nullptr;
    if (hadOld)
        old = current;
    if (value)
        ::setenv(n, value, 1);
    else
        ::unsetenv(n);
}

TScopedEnv::~TScopedEnv()
{
    if (hadOld)
        ::setenv(name.c_str(), old.c_str(), 1);
    else
        ::unsetenv(name.c_str());
}

TScopedZone::TScopedZone(const char* tz)
{
    // TZ is set before InitTimeZone so the new zone is read. The destructor restores TZ first for
    // the same reason.
    env.emplace("TZ", tz);
    InitTimeZone();
}

TScopedZone::~TScopedZone()
{
    env.reset();
    InitTimeZone();
}

TScopedCwd::TScopedCwd(const std::string& path)
{
    char buffer[PATH_MAX];
    // If getcwd fails, "." becomes the directory to return to. chdir results are ignored on both
    // ends.
    old = ::getcwd(buffer, sizeof buffer) ? buffer : ".";
    [[maybe_unused]] int ignored = ::chdir(path.c_str());
}

TScopedCwd::~TScopedCwd()
{
    [[maybe_unused]] int ignored = ::chdir(old.c_str());
}
