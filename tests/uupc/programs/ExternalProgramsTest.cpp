/*
 * Tests the running of external programs: splitting a command line into words, the texts of start
 * codes, RunAndWait, FileExtension, the private work files under TEMP, and VirusCheck, which runs
 * a configured scanner on an attachment. The virus tests use a fake scanner from the fixtures
 * directory. It logs its arguments to the file named by FAKE_SCANNER_LOG, and with --delete the
 * file disappears. Each virus test starts with the pending error cleared, because VirusCheck
 * reports through it.
 */
#include "uupc/programs/ExternalPrograms.h"
#include "core/diagnostics/PendingError.h"
#include "platform/files/FileSystem.h"
#include "platform/files/TempFiles.h"
#include "support/TestFiles.h"
#include "uupc/programs/VirusCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

std::string S(const SubString& s)
{
    return std::string(s.Text(), s.Length());
}

std::string Fixture(const char* name)
{
    // Fixtures are found under VORMEL_SOURCE_DIR, or below the working directory when it is unset.
    const char* top = std::getenv("VORMEL_SOURCE_DIR");
    return std::string(top ? top : ".") + "/tests/fixtures/bin/" + name;
}

std::vector<std::string> Words(const char* line)
{
    std::vector<std::string> words;
    for (const String& w : SplitCommandLine(line))
        words.push_back(S(w));
    return words;
}

} // namespace

// Quotes group words, a backslash escapes inside double quotes and outside quotes, and shell
// characters such as $( ` ; | stay plain text.
TEST(ExternalPrograms, CommandLinesSplitLikeAShellWithoutExpansion)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(Words("scan *.* /del"), (V{"scan", "*.*", "/del"}));
    EXPECT_EQ(Words("  a\t b  "), (V{"a", "b"}));
    EXPECT_EQ(Words("\"a b\" 'c d' e\\ f"), (V{"a b", "c d", "e f"}));
    // 'it''s' is two single-quoted parts run together, which join into the one word its.
    EXPECT_EQ(Words("\"say \\\"hi\\\"\" 'it''s'"), (V{"say \"hi\"", "its"}));
    EXPECT_EQ(Words("$(rm -rf /) `x` ; |"), (V{"$(rm", "-rf", "/)", "`x`", ";", "|"}));
    EXPECT_EQ(Words("\"\""), (V{""}));
    // An unclosed quote runs to the end of the line.
    EXPECT_EQ(Words("'unclosed"), (V{"unclosed"}));
    EXPECT_EQ(Words(""), V{});
}

TEST(ExternalPrograms, StartFailuresHaveTheirTexts)
{
    struct
    {
        int code;
        const char* text;
    } cases[] = {{0, "Out of memory or executable file is corrupt."},
                 {2, "File not found."},
                 {3, "Path not found."},
                 {5, "Sharing or protection error."},
                 {8, "Out of memory."},
                 {31, "Error number: 31"}};
    // Codes without a text of their own are shown by number.
    for (const auto& c : cases)
        EXPECT_EQ(S(StartErrorText(c.code)), c.text);
}

TEST(ExternalPrograms, StartResultsFollowTheStartCodes)
{
    TTempDir dir;
    // An executable file that holds no runnable program gives code 0.
    WriteFile(dir / "garbage", "\x7f\x45\x4c\x46garbage");
    ::chmod((dir / "garbage").c_str(), 0755);
    EXPECT_EQ(RunAndWait("/nonexistent/program"), 2);
    const std::string notExecutable = Fixture("not-executable");
    // The quotes are removed so the fixture path is one word; that file cannot be run, giving 5.
    EXPECT_EQ(RunAndWait(("\"" + notExecutable + "\"").c_str()), 5);
    EXPECT_EQ(RunAndWait((dir / "garbage").c_str()), 0);
    EXPECT_EQ(RunAndWait(""), 2);
    // true is found through the search path, and any value from StartSucceeded up means the
    // program ran.
    EXPECT_GE(RunAndWait("true"), StartSucceeded);
}

TEST(ExternalPrograms, RunAndWaitReturnsOnlyAfterTheProgramEnded)
{
    TTempDir dir;
    const std::string marker = dir / "marker";
    // The word after the sh script becomes $0, the marker path; reading the marker right after the
    // call only works if RunAndWait waited.
    EXPECT_GE(RunAndWait(
                  std::vector<String>{"sh", "-c", "sleep 0.2; echo done > \"$0\"", marker.c_str()}),
              StartSucceeded);
    EXPECT_EQ(ReadFile(marker), "done\n");
}

TEST(ExternalPrograms, FileExtensionIsTakenFromTheLastComponent)
{
    struct
    {
        const char* name;
        const char* extension;
    } cases[] = {{"a/b.txt", "txt"}, {"a.b\\c", ""},     {"dir.d/file", ""},
                 {"noext", ""},      {"x.tar.gz", "gz"}, {"trailing.", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(S(FileExtension(c.name)), c.extension) << c.name;
}

TEST(TempFiles, WorkFilesArePrivate)
{
    TTempDir dir;
    TScopedEnv temp("TEMP", dir.Path().c_str());
    // Each call makes a new file whose name begins with MAIL, readable only by its owner, in a
    // directory only the owner may enter.
    const String path = TempFileName();
    ASSERT_FALSE(path.IsEmpty());
    EXPECT_EQ(S(BaseName(path)).substr(0, 4), "MAIL");
    struct stat info;
    ASSERT_EQ(::stat(path.CStr(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(TempDirectory().CStr(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(S(TempDirectory()).back(), '/');
    EXPECT_NE(S(TempFileName()), S(path));
}

TEST(TempFiles, ADirectoryOfTheSameNameOpenToOthersIsNotUsed)
{
    TTempDir dir;
    TScopedEnv temp("TEMP", dir.Path().c_str());
    // The usual name is vormel- followed by the user id; when that directory is open to all, a
    // directory whose name continues with a dash is used instead.
    const std::string usual = dir / ("vormel-" + std::to_string(::getuid()));
    std::filesystem::create_directory(usual);
    ::chmod(usual.c_str(), 0777);
    const std::string work = S(TempDirectory());
    EXPECT_NE(work, usual + "/");
    EXPECT_EQ(work.rfind(usual + "-", 0), 0u);
}

class VirusCheckTest : public ::testing::Test
{
protected:
    TTempDir dir;
    std::string log = dir / "scanner.log";
    // The fake scanner writes its arguments, one per line, to this log, so a missing log means the
    // scanner never ran.
    TScopedEnv logEnv{"FAKE_SCANNER_LOG", log.c_str()};

    // VirusCheck reports through the pending error, which would otherwise carry over between
    // tests.
    void SetUp() override { ClearPendingError(); }

    std::string Attachment(const std::string& name)
    {
        WriteFile(dir / name, "contents");
        return dir / name;
    }
};

TEST_F(VirusCheckTest, OnlyListedExtensionsAreScanned)
{
    const std::string scanner = Fixture("fake-scanner") + " *.*";
    const char* list = "exe com ovl dll drv doc dot xls xlt bas";
    // report.txt and SETUP.EXE leave no log, while README, which has no extension at all, is
    // scanned.
    EXPECT_FALSE(VirusCheck(Attachment("report.txt").c_str(), scanner.c_str(), list));
    EXPECT_FALSE(FileExists(log.c_str()));
    EXPECT_FALSE(VirusCheck(Attachment("SETUP.EXE").c_str(), scanner.c_str(), list));
    EXPECT_FALSE(FileExists(log.c_str()));
    const std::string plain = Attachment("README");
    EXPECT_FALSE(VirusCheck(plain.c_str(), scanner.c_str(), list));
    // The *.* word was replaced by the file name.
    EXPECT_EQ(ReadFile(log), plain + "\n");
}

TEST_F(VirusCheckTest, TheFileNameIsOneArgumentWhateverItHolds)
{
    // The name holds blanks and shell characters, yet it reaches the scanner as one argument.
    const std::string hostile = Attachment("a b; rm -rf x $(touch y) `z`.exe");
    EXPECT_FALSE(VirusCheck(hostile.c_str(), Fixture("fake-scanner").c_str(), "exe"));
    EXPECT_EQ(ReadFile(log), hostile + "\n");
    EXPECT_FALSE(
        VirusCheck(hostile.c_str(), (Fixture("fake-scanner") + " -f=*.* /q").c_str(), "exe"));
    // Without *.* the file name is appended; inside -f=*.* only the *.* part is replaced.
    EXPECT_EQ(ReadFile(log), "-f=" + hostile + "\n/q\n");
}

TEST_F(VirusCheckTest, AFileTheScannerRemovedIsReportedAsAVirus)
{
    const std::string file = Attachment("x.exe");
    EXPECT_TRUE(
        VirusCheck(file.c_str(), (Fixture("fake-scanner") + " --delete *.*").c_str(), "exe"));
    // A scanner that removes the file makes VirusCheck return true with pending error 4212.
    EXPECT_EQ(PendingErrorId(), 4212);
    EXPECT_FALSE(FileExists(file.c_str()));
}

TEST_F(VirusCheckTest, NoScannerSetScansNothing)
{
    const std::string file = Attachment("x.exe");
    // An empty command, a blank one and DefaultVirusScanner all count as no scanner.
    for (const char* scanner : {"", "  ", DefaultVirusScanner})
        EXPECT_FALSE(VirusCheck(file.c_str(), scanner, "exe")) << '"' << scanner << '"';
    EXPECT_TRUE(FileExists(file.c_str()));
    // Without settings, nothing is scanned either.
    EXPECT_FALSE(VirusCheck(file.c_str()));
}

TEST_F(VirusCheckTest, AScannerThatCannotStartBlocksTheFile)
{
    const std::string file = Attachment("x.exe");
    // When the scanner cannot start, the call returns true, the message shows the command with the
    // file name put in, and the file is gone.
    EXPECT_TRUE(VirusCheck(file.c_str(), "/no/such/scan *.* /del", "exe"));
    EXPECT_EQ(PendingErrorId(), 4274);
    EXPECT_EQ(S(PendingErrorMessage()), "Could not run: /no/such/scan " + file + " /del");
    EXPECT_FALSE(FileExists(file.c_str()));
}
