/*
 * Checks DOS-style file name patterns and the directory listing built on them.
 */
#include "platform/files/FileSystem.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// An asterisk takes any run of characters, dots and nothing included, and ? exactly one; letter
// case is ignored, the whole name must match, and an empty pattern matches nothing.
TEST(FilePattern, MatchesAsDosDidIgnoringLetterCase)
{
    const struct
    {
        const char* name;
        const char* pattern;
        bool matches;
    } cases[] = {
        {"draft000.tmp", "DRAFT*.TMP", true},
        {"DRAFT.TMP", "DRAFT*.TMP", true},
        {"ndrft000.tmp", "DRAFT*.TMP", false},
        {"draft000.tmp.bak", "DRAFT*.TMP", false},
        {"work.spb", "*.spb", true},
        {"work.SPB", "*.spb", true},
        {"work.spb.lock", "*.spb", false},
        {".spb", "*.spb", true},
        {"a.b.spb", "*.spb", true},
        {"abc", "a?c", true},
        {"ac", "a?c", false},
        {"anything", "*", true},
        {"", "*", true},
        {"x", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchesFilePattern(c.name, c.pattern), c.matches) << c.name << " " << c.pattern;
}

// Names come back without their directory; a directory is skipped even when its name matches, and
// a missing directory gives an empty list.
TEST(FilePattern, FindFilesListsMatchingRegularFilesOnly)
{
    TTempDir dir;
    WriteFile(dir / "DRAFT001.TMP", "");
    WriteFile(dir / "other.tmp", "");
    std::filesystem::create_directory(dir / "draft002.tmp");
    const TStringList found = FindFiles(dir.Path().c_str(), "draft*.tmp");
    ASSERT_EQ(found.Count(), 1u);
    EXPECT_EQ(std::string(found.ItemAt(0)->CStr()), "DRAFT001.TMP");
    EXPECT_TRUE(FindFiles((dir / "missing").c_str(), "*").IsEmpty());
}

} // namespace
