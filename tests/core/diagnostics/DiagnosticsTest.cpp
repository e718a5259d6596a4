#include "core/diagnostics/Diagnostics.h"
#include "core/application/ApplicationValues.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <vector>

// Logs from a function of its own, whose name the traceback can show.
__attribute__((noinline)) void LogFromHelper(const char* message)
{
    LogRecord(message);
    asm volatile("" ::: "memory"); // keeps the call from becoming a jump
}

namespace {

// Runs each test in a fresh current directory with a known title.
class DiagnosticsTest : public ::testing::Test
{
protected:
    TTempDir dir;
    TScopedCwd cwd{dir.Path()};
    String oldTitle = AppTitle();

    void SetUp() override { AppTitle() = "Vormel 1.0"; }
    void TearDown() override { AppTitle() = oldTitle; }

    std::vector<std::string> LogLines() const
    {
        std::istringstream log(ReadFile(dir / "vormel.log"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(log, line);)
            lines.push_back(line);
        return lines;
    }
};

// Checks one record from lines[at]; returns the index after it.
size_t ExpectRecord(const std::vector<std::string>& lines, size_t at,
                    const std::vector<std::string>& head)
{
    EXPECT_EQ(lines.at(at++), "");
    for (const std::string& line : head)
        EXPECT_EQ(lines.at(at++), line);
    EXPECT_EQ(lines.at(at++), "Traceback:");
    // The innermost frame is the caller of the log, not the log itself.
    EXPECT_NE(lines.at(at).find("LogFromHelper"), std::string::npos) << lines.at(at);
    size_t frames = 0;
    for (; at < lines.size() && !lines[at].empty(); ++at, ++frames)
        EXPECT_EQ(lines[at].rfind("0x", 0), 0u) << lines[at]; // code address first
    EXPECT_GT(frames, 1u);
    EXPECT_EQ(lines.at(at++), "");
    return at;
}

TEST_F(DiagnosticsTest, EachFaultAppendsARecordWithTitleAndTraceback)
{
    LogFromHelper("Bad string pointer");
    LogFromHelper(nullptr);
    const std::vector<std::string> lines = LogLines();
    size_t at = ExpectRecord(lines, 0, {"Vormel 1.0", "Bad string pointer"});
    at = ExpectRecord(lines, at, {"Vormel 1.0"});
    EXPECT_EQ(at, lines.size());
}

TEST_F(DiagnosticsTest, NoTitleBeforeTheMainWindowIsSetUp)
{
    AppTitle() = "";
    LogFromHelper("early");
    const std::vector<std::string> lines = LogLines();
    EXPECT_EQ(ExpectRecord(lines, 0, {"early"}), lines.size());
}

TEST_F(DiagnosticsTest, AnUnopenableLogIsSkipped)
{
    std::filesystem::create_directory(dir / "vormel.log");
    LogRecord("lost");
    EXPECT_TRUE(std::filesystem::is_empty(dir / "vormel.log"));
}

TEST_F(DiagnosticsTest, FatalExitLogsTheDetailShowsTheMessageAndEnds)
{
    EXPECT_EXIT(FatalExit("Internal pointer error.", "Bad string pointer"),
                ::testing::ExitedWithCode(1), "Internal pointer error\\.");
    const std::vector<std::string> lines = LogLines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[2], "Bad string pointer");

    std::filesystem::remove(dir / "vormel.log");
    EXPECT_EXIT(OutOfMemory(), ::testing::ExitedWithCode(1), "Out of memory");
    EXPECT_FALSE(std::filesystem::exists(dir / "vormel.log"));
}

} // namespace
