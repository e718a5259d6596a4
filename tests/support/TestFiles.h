#pragma once

#include <optional>
#include <string>

// A fresh directory for one test, removed with everything in it when the object goes.
class TTempDir
{
public:
    TTempDir();
    ~TTempDir();
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;

    const std::string& Path() const { return path; }
    std::string operator/(const std::string& name) const { return path + "/" + name; }

private:
    std::string path;
};

void WriteFile(const std::string& path, const std::string& contents);
std::string ReadFile(const std::string& path);

// The text as one word of a shell command line.
std::string ShellQuoted(const std::string& text);

// Makes the demo UUPC environment in directory with tools/make-demo-env.sh
// (found through VORMEL_SOURCE_DIR) and exports the variables it prints.
bool MakeDemoEnvironment(const std::string& directory);
// MakeDemoEnvironment, then what start-up does before the first window: the
// title from the version, the time zone and date formats, the UUPC
// configuration, and the settings file in its Folders directory. WIN.INI
// goes into directory/config.
bool StartInDemoEnvironment(const std::string& directory);

// Sets an environment variable for the life of the object, then restores it.
class TScopedEnv
{
public:
    TScopedEnv(const char* name, const char* value); // value nullptr: unset
    ~TScopedEnv();

private:
    std::string name;
    std::string old;
    bool hadOld;
};

// Puts the process into the zone TZ names (nullptr: TZ unset, the system's
// zone) for the life of the object, then back into the one it was in.
class TScopedZone
{
public:
    explicit TScopedZone(const char* tz);
    ~TScopedZone();

private:
    std::optional<TScopedEnv> env;
};

// Changes the working directory for the life of the object.
class TScopedCwd
{
public:
    explicit TScopedCwd(const std::string& path);
    ~TScopedCwd();

private:
    std::string old;
};
