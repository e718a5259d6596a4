/*
 * Exercises UupcConfiguration, which reads a UUPC system file and user file, applies defaults and
 * post-processing to the values, and checks that the named directories exist. UupcSetup writes
 * both files into a temporary directory and calls SetFiles and then Read on one configuration
 * object, so every test reads files it wrote itself. UupcLocate instead sets the UUPCSYSRC and
 * UUPCUSRRC environment variables and the working directory to test Locate and
 * LoadUupcConfiguration. The last two tests show that a failure to find the files is shown in one
 * message box, while a failure to read them ends the process.
 */
#include "uupc/config/UupcConfiguration.h"
#include "support/TRecordingPrompter.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Copies Length bytes from Text, so the value need not end in a NUL.
std::string S(const SubString& s)
{
    return std::string(s.Text(), s.Length());
}

// A UUPC set-up in a temporary directory with every directory it names.
class UupcSetup : public ::testing::Test
{
protected:
    TTempDir dir;
    std::string systemPath = dir / "uupc.rc";
    std::string userPath = dir / "user.rc";

    // Read checks that each configured directory exists, so all of them are made here; home/mail
    // is where Folders=~/mail resolves.
    void SetUp() override
    {
        for (const char* d : {"spool", "temp", "home", "home/mail", "maildir"})
            std::filesystem::create_directories(dir / d);
    }

    // Builds a system file that holds every required key, with CR LF line ends. extra is appended
    // last, and because the first line of a key wins, extra cannot replace a key already given
    // here; it can only add keys such as Win16 variants or Options.
    std::string SystemFile(const std::string& extra = "") const
    {
        return "nodename=kendra\r\nSpoolDir=" + (dir / "spool") + "\r\nTempDir=" + (dir / "temp") +
               "\r\nHome=" + (dir / "home") + "\r\nFolders=~/mail\r\n" +
               "Name=Some Body\r\nMailDir=" + (dir / "maildir") + "\r\nMailExt=SPB\r\n" +
               "Mailbox=some\r\nDomain=kendra.example\r\nMailServ=hub\r\n" +
               "Signature=sig.txt\r\n" + extra;
    }

    // Rewrites both files on each call, so a loop can read new contents into the same
    // configuration.
    bool Read(const std::string& system, const std::string& user, TUupcError& error)
    {
        WriteFile(systemPath, system);
        WriteFile(userPath, user);
        configuration.SetFiles(systemPath.c_str(), userPath.c_str());
        return configuration.Read(error);
    }

    void ReadOk(const std::string& system, const std::string& user)
    {
        TUupcError error;
        ASSERT_TRUE(Read(system, user, error)) << S(error.FormattedText());
    }

    // Shared by all reads of one test; the option loop below expects each Read to set the flags
    // anew rather than keep those of the previous case.
    UupcConfiguration configuration;
};

} // namespace

TEST_F(UupcSetup, ValuesArePostProcessed)
{
    // The user file's TempDir is not taken, and an empty BackupExt becomes a lone dot.
    ReadOk(SystemFile("BackupExt=\r\n"), "TempDir=ignored\n");
    // The character set is not read from either file.
    EXPECT_EQ(S(configuration.Charset()), "!#$%&'()-0123456789@^_`abcdefghijklmnopqrstuvwxyz{}~");
    EXPECT_EQ(S(configuration.nodename()), "kendra");
    // Folders=~/mail is expanded with Home.
    EXPECT_EQ(S(configuration.Folders()), dir / "home" + "/mail");
    // A leading dot is added to MailExt.
    EXPECT_EQ(S(configuration.MailExt()), ".SPB");
    EXPECT_EQ(S(configuration.BackupExt()), ".");
    EXPECT_EQ(S(configuration.FileSent()), "");
    EXPECT_EQ(S(configuration.TempDir()), dir / "temp");
}

TEST_F(UupcSetup, DefaultsApplyWhereNothingIsSaid)
{
    ReadOk(SystemFile(), "");
    EXPECT_EQ(S(configuration.BackupExt()), ".BAK");
    EXPECT_FALSE(configuration.backup());
    EXPECT_FALSE(configuration.snews());
    EXPECT_FALSE(configuration.autoinclude());
}

TEST_F(UupcSetup, TrailingSeparatorOfTempDirIsDropped)
{
    // The Win16 variant of TempDir takes precedence over the plain TempDir even though it comes
    // later, and its trailing slash is removed.
    ReadOk(SystemFile("Win16.TempDir=" + (dir / "temp") + "/\r\nMailExt=\r\n"), "");
    EXPECT_EQ(S(configuration.TempDir()), dir / "temp");
    EXPECT_EQ(S(configuration.MailExt()), ".SPB"); // the first line of a key wins
}

TEST_F(UupcSetup, EmptyMailExtStaysEmpty)
{
    std::string system = SystemFile();
    // 11 is the length of "MailExt=SPB", so only the value is erased and the key stays first.
    system.replace(system.find("MailExt=SPB"), 11, "MailExt=");
    ReadOk(system, "");
    EXPECT_EQ(S(configuration.MailExt()), "");
}

TEST_F(UupcSetup, Win16VariantsAndTheUserFileTakePrecedence)
{
    const std::string otherHome = dir / "other";
    const std::string otherMail = dir / "othermail";
    std::filesystem::create_directories(otherHome + "/mail");
    std::filesystem::create_directories(otherMail);
    // The user's WIN16.HOME beats both its own home and the system Home, which also shows that
    // keys ignore case. The user's Win16.MailDir is not used, so MailDir stays at the system
    // value. The user's plain Name beats the system's Win16.Name.
    ReadOk(SystemFile("Win16.Name=System Win16\r\n"),
           "home=" + (dir / "home") + "\r\nWIN16.HOME=" + otherHome +
               "\r\nWin16.MailDir=" + otherMail + "\r\nName=User Plain\r\nMailbox=user\r\n");
    EXPECT_EQ(S(configuration.Home()), otherHome);
    EXPECT_EQ(S(configuration.MailDir()), dir / "maildir");
    EXPECT_EQ(S(configuration.Name()), "User Plain");
    EXPECT_EQ(S(configuration.Mailbox()), "user");
    // Folders follows the Home that won.
    EXPECT_EQ(S(configuration.Folders()), otherHome + "/mail");
}

TEST_F(UupcSetup, ValuesKeepTheirBlanksAndKeysNeedNoBlankBeforeEquals)
{
    // Blanks around the value are kept, and "ReplyTo " with its blank does not match the ReplyTo
    // key, so that value stays empty.
    ReadOk(SystemFile(), "Organization=  Far Away Ltd \r\nReplyTo =me@example\r\n");
    EXPECT_EQ(S(configuration.Organization()), "  Far Away Ltd ");
    EXPECT_EQ(S(configuration.ReplyTo()), "");
}

// One row: extra system lines, user file text and the expected backup, snews and autoinclude
// flags.
struct TOptionCase
{
    const char* system;
    const char* user;
    bool backup;
    bool snews;
    bool autoinclude;
};

TEST_F(UupcSetup, OptionsAreScannedWordByWord)
{
    // The rows show that the Options lines of one file apply in order with the last word winning,
    // and that the Win16 variant applies after the plain one and the user file after the system
    // file. A "no" prefix clears a flag, names are compared without case, BACKUPS still sets
    // backup, and a flag the user leaves alone keeps the system's value.
    const TOptionCase cases[] = {
        {"Options=backup snews\r\n", "", true, true, false},
        {"Options=nobackup\r\nOptions=backup\r\n", "", true, false, false},
        {"Options=backup\r\nOptions=nobackup\r\n", "", false, false, false},
        {"Win16.Options=nobackup\r\nOptions=backup\r\n", "", false, false, false},
        {"Options=BACKUPS AutoInclude\r\n", "", true, false, true},
        {"Options=backup snews\r\n", "Options=nosnews\r\n", true, false, false},
        {"", "options=autoinclude\r\n", false, false, true},
        {"Options=nobackup\r\n", "Options=snews\r\n", false, true, false},
        {"Options=backup\r\n", "Options=nobackup\r\nWin16.Options=backup\r\n", true, false, false},
    };
    for (const auto& c : cases) {
        ReadOk(SystemFile(c.system), c.user);
        EXPECT_EQ(configuration.backup(), c.backup) << c.system << " | " << c.user;
        EXPECT_EQ(configuration.snews(), c.snews) << c.system << " | " << c.user;
        EXPECT_EQ(configuration.autoinclude(), c.autoinclude) << c.system << " | " << c.user;
    }
}

TEST_F(UupcSetup, AMissingRequiredValueNamesItsKeyAndTheFileSearchedLast)
{
    struct
    {
        const char* key;
        bool systemOnly;
    } cases[] = {{"nodename", true}, {"Home", false}, {"MailServ", true}, {"Signature", false}};
    for (const auto& c : cases) {
        std::string system = SystemFile();
        const auto at = system.find(std::string(c.key) + "=");
        // Erases from the key to the end of its line; the + 2 covers the CR LF pair.
        system.erase(at, system.find("\r\n", at) + 2 - at);
        TUupcError error;
        EXPECT_FALSE(Read(system, "", error));
        EXPECT_EQ(error.textId, 4182);
        // The two blanks before "is" are part of the expected text.
        EXPECT_EQ(S(error.FormattedText()),
                  "The value of '" + std::string(c.key) + "'  is not defined in '" +
                      (c.systemOnly ? systemPath : userPath) +
                      "'.\nYou must define it before using Vormel.\nSee your UUPC documentation "
                      "for further information.");
    }
}

TEST_F(UupcSetup, TheFirstMissingDirectoryIsReported)
{
    // Both directories go, but temp is the one reported, so TempDir is checked before Home; remove
    // suffices for temp because it is empty.
    std::filesystem::remove_all(dir / "home");
    std::filesystem::remove(dir / "temp");
    TUupcError error;
    EXPECT_FALSE(Read(SystemFile(), "", error));
    EXPECT_EQ(S(error.FormattedText()),
              "Bad UUPC setup.\nDirectory does not exist:\n" + (dir / "temp"));
}

TEST_F(UupcSetup, AnUnreadableFileIsReported)
{
    TUupcError error;
    // Neither file is written, and the message names the system file.
    configuration.SetFiles((dir / "missing.rc").c_str(), userPath.c_str());
    EXPECT_FALSE(configuration.Read(error));
    EXPECT_EQ(S(error.FormattedText()),
              "The file: " + (dir / "missing.rc") +
                  "\ndoes not exist or cannot be opened. Please see your\nUUPC documentation for "
                  "information about this file.");
}

TEST_F(UupcSetup, ReloadIfChangedReadsAgainOnlyAfterAChange)
{
    ReadOk(SystemFile(), "Name=First\r\n");
    TUupcError error;
    bool changed = true;
    // Nothing was written since the last Read, so changed is set to false.
    EXPECT_TRUE(configuration.ReloadIfChanged(error, changed));
    EXPECT_FALSE(changed);
    // The new contents differ in length, so the change is seen even when the modification time has
    // not moved.
    WriteFile(userPath, "Name=Second one\r\n"); // same second, other size
    EXPECT_TRUE(configuration.ReloadIfChanged(error, changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(S(configuration.Name()), "Second one");
}

TEST_F(UupcSetup, HostileFilesAreReadWithoutHarm)
{
    // 7919 is odd, so i * 7919 % 256 runs through all 256 byte values in each block of 256, NUL,
    // CR and LF included.
    std::string hostile(100000, '\0');
    for (size_t i = 0; i < hostile.size(); ++i)
        hostile[i] = static_cast<char>(i * 7919 % 256);
    // Read must still succeed, because every required key comes before the hostile bytes.
    ReadOk(SystemFile(hostile + "\nName=x"), hostile);
}

class UupcLocate : public ::testing::Test
{
protected:
    TTempDir dir;
    // Declared after dir, so the working directory moves into the directory only after it exists
    // and is restored before it is removed; the empty directory holds no uupcusr.rc.
    TScopedCwd cwd{dir.Path()};
    UupcConfiguration configuration;
    TUupcError error;
};

TEST_F(UupcLocate, BothVariablesGiveTheFiles)
{
    TScopedEnv system("UUPCSYSRC", "/etc/uupc.rc");
    TScopedEnv user("UUPCUSRRC", "/home/u/user.rc");
    // The named files do not exist, so Locate only records the paths.
    ASSERT_TRUE(configuration.Locate(error));
    EXPECT_EQ(S(configuration.SystemFile()), "/etc/uupc.rc");
    EXPECT_EQ(S(configuration.UserFile()), "/home/u/user.rc");
}

TEST_F(UupcLocate, TheMissingVariableIsNamed)
{
    struct
    {
        const char* system;
        const char* user;
        const char* named;
    } cases[] = {{"/etc/uupc.rc", nullptr, "UUPCUSRRC"},
                 {nullptr, "/u.rc", "UUPCSYSRC"},
                 {nullptr, nullptr, "UUPCSYSRC"}};
    // With both variables unset, UUPCSYSRC is the one named, so it is checked first.
    for (const auto& c : cases) {
        TScopedEnv system("UUPCSYSRC", c.system);
        TScopedEnv user("UUPCUSRRC", c.user);
        EXPECT_FALSE(configuration.Locate(error));
        EXPECT_EQ(S(error.FormattedText()),
                  "DOS environment variable '" + std::string(c.named) +
                      "' is not defined.\nYou must define it before using Vormel.\nSee your UUPC "
                      "documentation for further information.");
    }
}

TEST_F(UupcLocate, UserFileInTheWorkingDirectoryWins)
{
    // A uupcusr.rc in the working directory is used instead of UUPCUSRRC; only the name after the
    // last slash is compared, leaving the directory part open.
    WriteFile(dir / "uupcusr.rc", "");
    TScopedEnv system("UUPCSYSRC", "/etc/uupc.rc");
    TScopedEnv user("UUPCUSRRC", "/home/u/user.rc");
    ASSERT_TRUE(configuration.Locate(error));
    EXPECT_EQ(S(configuration.UserFile()).substr(S(configuration.UserFile()).rfind('/')),
              "/uupcusr.rc");
}

TEST_F(UupcLocate, LoadShowsTheErrorBoxAndReportsFailure)
{
    TRecordingPrompter prompter;
    TScopedEnv system("UUPCSYSRC", nullptr);
    TScopedEnv user("UUPCUSRRC", nullptr);
    // A missing variable shows one box with the message and returns false rather than ending the
    // program.
    EXPECT_FALSE(LoadUupcConfiguration());
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].caption, "Vormel");
    EXPECT_NE(prompter.boxes[0].text.find("'UUPCSYSRC'"), std::string::npos);
}

TEST_F(UupcLocate, ASetUpErrorEndsTheProgramWithExitCodeZero)
{
    TScopedEnv system("UUPCSYSRC", "/nonexistent/uupc.rc");
    TScopedEnv user("UUPCUSRRC", "/nonexistent/user.rc");
    // A file that cannot be read ends the process with exit code 0; EXPECT_EXIT runs the call in a
    // child process and matches the message against its standard error.
    EXPECT_EXIT(LoadUupcConfiguration(), ::testing::ExitedWithCode(0), "does not exist");
}
