/*
 * Finds the system and user configuration files, reads each once into lines and fills the
 * process-wide object from "key=value" lines. Within a file a "Win16." form of a key wins over the
 * plain one; where a key allows it, the user file is asked before the system file. Locate must run
 * before Read, and ReloadIfChanged repeats Read when either file's stamp differs from the ones
 * Read saved. Errors come back as a text number with arguments; the free functions at the end show
 * them, and every error after Locate ends the process.
 */
#include "uupc/config/UupcConfiguration.h"

#include "core/diagnostics/MessageBoxes.h"
#include "core/prompter/TPrompter.h"
#include "core/texts/Language.h"
#include "platform/files/FileSystem.h"
#include "platform/system/Environment.h"
#include "platform/system/Registry.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

constexpr int ProductText = 4001;
constexpr int VariableNotDefined = 4180;
constexpr int FileNotOpened = 4181;
constexpr int ValueNotDefined = 4182;
constexpr int DirectoryMissing = 4183;

constexpr const char* SystemVariable = "UUPCSYSRC";
constexpr const char* UserVariable = "UUPCUSRRC";
constexpr const char* RegistryKey = "Software\\Kendra Electronic Wonderworks\\UUPC/extended";
// Passed as the size limit of each registry value read.
constexpr unsigned RegistryValueLimit = 256;
// Far more than any configuration file holds.
constexpr size_t MaxFileSize = 1024 * 1024;
// Used when neither file has a Charset key.
constexpr const char* DefaultCharset = "!#$%&'()-0123456789@^_`abcdefghijklmnopqrstuvwxyz{}~";

// One configuration file, read once into its lines (each as ReadLine delivers it).
class TConfigFile
{
public:
    bool Open(const String& path)
    {
        std::vector<char> contents;
        // The whole file is read at once, within MaxFileSize; a failed read leaves no lines and
        // reports failure.
        if (!ReadSmallFile(path.CStr(), MaxFileSize, contents))
            return false;
        std::istringstream in(std::string(contents.begin(), contents.end()));
        String line;
        while (ReadLine(in, line))
            lines.push_back(line);
        return true;
    }

    // The value of the first line starting with key + "=", without its line end.
    bool FindKey(const SubString& key, String& value) const
    {
        for (const String& line : lines) {
            // Case-sensitive, and "=" must follow the key directly, so "Home =x" does not match;
            // an empty value after "=" is accepted.
            if (line.Length() > key.Length() && line.StartsWith(key) && line[key.Length()] == '=') {
                SubString rest = line.Mid(key.Length() + 1);
                unsigned n = rest.Length();
                // Strips any trailing CR and LF, so "Home=C:\x\r\n" gives "C:\x".
                while (n > 0 && (rest[n - 1] == '\r' || rest[n - 1] == '\n'))
                    --n;
                value = rest.Left(n);
                return true;
            }
        }
        return false;
    }

    // The file's answer for an option word: -1 says nothing, 0 off, 1 on.
    int FindOption(const SubString& word) const
    {
        // Every Options line is scanned and the last one mentioning the word decides, except that
        // a Win16.Options line mentioning it stops the scan at once. The rest is lowered before
        // the search, so the word must be passed in lower case.
        int answer = -1;
        for (const String& line : lines) {
            const bool final = line.StartsWith("Win16.Options=");
            // 14 and 8 are the lengths of the two prefixes.
            const unsigned keyLength = final ? 14 : 8;
            if (!final && !line.StartsWith("Options="))
                continue;
            const String rest = line.Mid(keyLength).Lower();
            const int at = rest.Find(word);
            if (at < 0)
                continue;
            // A word preceded by "no" turns the option off: in "Options=nobackup snews", "backup"
            // is found at 2 after "no" and gives 0, and "snews" gives 1. The at >= 2 test keeps
            // the look-behind inside the string.
            answer = (at >= 2 && rest.Mid(static_cast<unsigned>(at) - 2, 2) == "no") ? 0 : 1;
            if (final)
                break;
        }
        return answer;
    }

private:
    std::vector<String> lines;
};

// Looks a key up in its "Win16." form first, then plain.
bool FindInFile(const TConfigFile& file, const char* key, String& value)
{
    // The Win16 form is tried first within the same file, before the next file is consulted.
    return file.FindKey(String("Win16.") + key, value) || file.FindKey(key, value);
}

// How the look-up of one value goes.
enum class Source
{
    SystemOnly,
    UserThenSystem
};

// Bundles both read files, their paths for error texts and where a failure is reported.
struct TReader
{
    const TConfigFile& system;
    const TConfigFile& user;
    const String& systemPath;
    const String& userPath;
    TUupcError& error;

    bool Find(const char* key, Source source, String& value) const
    {
        return (source == Source::UserThenSystem && FindInFile(user, key, value)) ||
               FindInFile(system, key, value);
    }

    bool Required(const char* key, Source source, String& value) const
    {
        if (Find(key, source, value))
            return true;
        // The error names the system file for SystemOnly keys and the user file otherwise; its
        // arguments are the key, that path and the product text.
        const String& searched = source == Source::SystemOnly ? systemPath : userPath;
        error = TUupcError{ValueNotDefined, {key, searched, LoadText(ProductText)}};
        return false;
    }

    void Optional(const char* key, const char* fallback, String& value) const
    {
        if (!Find(key, Source::UserThenSystem, value))
            value = fallback;
    }

    bool Option(const char* word) const
    {
        // The user file's answer wins whenever it mentions the word; mentioned in neither file,
        // the option is off.
        int answer = user.FindOption(word);
        if (answer < 0)
            answer = system.FindOption(word);
        return answer == 1;
    }
};

String WithLeadingDot(const String& extension)
{
    // "BAK" becomes ".BAK"; ".txt" stays as it is.
    return extension.StartsWith(".") ? extension : String(".") + extension;
}

} // namespace

String TUupcError::FormattedText() const
{
    // At most three arguments are passed on; any further ones are ignored.
    switch (arguments.size()) {
    case 0:
        return FormatText(textId);
    case 1:
        return FormatText(textId, {arguments[0]});
    case 2:
        return FormatText(textId, {arguments[0], arguments[1]});
    default:
        return FormatText(textId, {arguments[0], arguments[1], arguments[2]});
    }
}

void UupcConfiguration::SetFiles(const SubString& system, const SubString& user)
{
    systemFile = system;
    userFile = user;
}

bool UupcConfiguration::Locate(TUupcError& error)
{
    String system;
    String user;
    String systemFromEnvironment;
    String userFromEnvironment;
    const bool hasSystem = GetEnvironment(SystemVariable, systemFromEnvironment);
    const bool hasUser = GetEnvironment(UserVariable, userFromEnvironment);
    // The environment is used only when both variables are set there; otherwise each name is
    // looked up in the registry on its own.
    if (hasSystem && hasUser) {
        system = systemFromEnvironment;
        user = userFromEnvironment;
    } else {
        for (RegistryRoot root : {RegistryRoot::CurrentUser, RegistryRoot::LocalMachine}) {
            // The current user is asked first; the local machine is only consulted for a value the
            // current user did not give.
            if (system.IsEmpty())
                RegistryReadString(root, RegistryKey, SystemVariable, RegistryValueLimit, system);
            if (user.IsEmpty())
                RegistryReadString(root, RegistryKey, UserVariable, RegistryValueLimit, user);
        }
    }
    // A UUPCUSR.RC in the working directory overrides the user file from any other source.
    const String local = FindFixedName(CurrentDirectory(), "UUPCUSR.RC");
    if (!local.IsEmpty())
        user = local;
    if (system.IsEmpty() || user.IsEmpty()) {
        // Names the user variable when the system variable is set in the environment, else the
        // system variable, whichever value was actually missing.
        const char* missing = hasSystem ? UserVariable : SystemVariable;
        error = TUupcError{VariableNotDefined, {missing, LoadText(ProductText)}};
        return false;
    }
    SetFiles(system, user);
    return true;
}

bool UupcConfiguration::Read(TUupcError& error)
{
    TConfigFile system;
    TConfigFile user;
    for (auto [file, path] : {std::pair{&system, &systemFile}, std::pair{&user, &userFile}}) {
        // The system file is opened first; the first file that cannot be read ends Read with its
        // path as the argument.
        if (!file->Open(*path)) {
            error = TUupcError{FileNotOpened, {*path}};
            return false;
        }
    }
    const TReader reader{system, user, systemFile, userFile, error};
    using enum Source;
    // Read before the required keys, so the character set is filled even when a required key is
    // missing.
    reader.Optional("Charset", DefaultCharset, charset);
    // The checks stop at the first missing key: fields read before it already hold new values,
    // later ones keep what they held.
    if (!reader.Required("nodename", SystemOnly, nodeName) ||
        !reader.Required("SpoolDir", SystemOnly, spoolDir) ||
        !reader.Required("TempDir", SystemOnly, tempDir) ||
        !reader.Required("Home", UserThenSystem, home) ||
        !reader.Required("Folders", UserThenSystem, folders) ||
        !reader.Required("Name", UserThenSystem, name) ||
        !reader.Required("MailDir", SystemOnly, mailDir) ||
        !reader.Required("MailExt", SystemOnly, mailExt) ||
        !reader.Required("Mailbox", UserThenSystem, mailbox) ||
        !reader.Required("Domain", SystemOnly, domain) ||
        !reader.Required("MailServ", SystemOnly, mailServ) ||
        !reader.Required("Signature", UserThenSystem, signature))
        return false;
    reader.Optional("BackupExt", "BAK", backupExt);
    reader.Optional("FileSent", "", fileSent);
    reader.Optional("Organization", "", organization);
    reader.Optional("ReplyTo", "", replyTo);
    reader.Optional("Aliases", "", aliases);
    backupOption = reader.Option("backup");
    snewsOption = reader.Option("snews");
    autoincludeOption = reader.Option("autoinclude");

    // Only one trailing separator is removed: "C:\TMP\" becomes "C:\TMP".
    if (!tempDir.IsEmpty() && (tempDir.Right(1) == "/" || tempDir.Right(1) == "\\"))
        tempDir = tempDir.Left(tempDir.Length() - 1);
    // Relies on Home having been read: with home "C:/home", "~/mail" becomes "C:/home/mail".
    if (folders.StartsWith("~"))
        folders = home + folders.Mid(1);
    // An empty mail extension stays empty; the backup extension always gets its dot, default
    // ".BAK".
    if (!mailExt.IsEmpty())
        mailExt = WithLeadingDot(mailExt);
    backupExt = WithLeadingDot(backupExt);

    // Stamps are taken before the directory checks, so a failed check still updates them.
    systemStamp = FileStamp(systemFile.CStr());
    userStamp = FileStamp(userFile.CStr());

    // Checked in this order; the first missing directory is the one reported.
    for (const String* directory : {&spoolDir, &tempDir, &home, &folders, &mailDir}) {
        if (!IsDirectory(directory->CStr())) {
            error = TUupcError{DirectoryMissing, {*directory}};
            return false;
        }
    }
    return true;
}

bool UupcConfiguration::ReloadIfChanged(TUupcError& error, bool& changed)
{
    changed =
        FileStamp(systemFile.CStr()) != systemStamp || FileStamp(userFile.CStr()) != userStamp;
    // Nothing is read when both stamps are unchanged; otherwise the result is Read's.
    return !changed || Read(error);
}

UupcConfiguration& TheUupcConfiguration()
{
    // Created on the first call and shared by every later one.
    static UupcConfiguration configuration;
    return configuration;
}

namespace {

[[noreturn]] void ShowAndEnd(const TUupcError& error)
{
    // Only for an unreadable file is the wait cursor turned off before the message.
    if (error.textId == FileNotOpened)
        ThePrompter().SetWaitCursor(false);
    ThePrompter().MessageBox(error.FormattedText(), LoadText(ProductText), Mb::IconError | Mb::Ok);
    std::exit(0);
}

} // namespace

bool LoadUupcConfiguration()
{
    TUupcError error;
    UupcConfiguration& configuration = TheUupcConfiguration();
    // A Locate failure is shown but leaves the process running; the caller gets false.
    if (!configuration.Locate(error)) {
        ThePrompter().MessageBox(error.FormattedText(), LoadText(ProductText),
                                 Mb::IconError | Mb::Ok);
        return false;
    }
    if (!configuration.Read(error))
        ShowAndEnd(error);
    return true;
}

void ReloadIfChanged()
{
    TUupcError error;
    bool changed = false;
    // Whether the files changed is not used here; only a failed re-read matters.
    if (!TheUupcConfiguration().ReloadIfChanged(error, changed))
        ShowAndEnd(error);
}
