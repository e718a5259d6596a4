/*
 * Tests the lookup of programs, icons and MIME types for file types. The DesktopDefaults fixture
 * points HOME, XDG_DATA_HOME and XDG_DATA_DIRS into a temporary directory and clears
 * VORMEL_MAILCAP. It also puts first on PATH a script named xdg-mime that appends its third
 * argument to a log and prints a desktop entry name, and it writes that entry under
 * data/applications. The other test points VORMEL_MAILCAP and VORMEL_MIME_TYPES at files it
 * rewrites between lookups.
 */
#include "platform/system/Associations.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Copies exactly Length characters, so the SubString need not be NUL-terminated.
std::string S(const SubString& s)
{
    return std::string(s.Text(), s.Length());
}

// The desktop's answers come from a stand-in xdg-mime that notes each start
// and names a desktop entry of the test's own data directory.
class DesktopDefaults : public ::testing::Test
{
protected:
    TTempDir dir;
    // Members are initialised in declaration order, so dir exists before the paths below are built
    // from it, and every variable is set before SetUp runs.
    const std::string log = dir / "xdg-mime.log";
    TScopedEnv mailcap{"VORMEL_MAILCAP", nullptr};
    TScopedEnv home{"HOME", (dir / "home").c_str()};
    TScopedEnv data{"XDG_DATA_HOME", (dir / "data").c_str()};
    TScopedEnv dataDirs{"XDG_DATA_DIRS", (dir / "none").c_str()};
    TScopedEnv logEnv{"XDG_MIME_LOG", log.c_str()};
    // Puts dir/bin ahead of the inherited PATH, so the script is found before any other xdg-mime.
    TScopedEnv path{"PATH", (dir / "bin:" + std::getenv("PATH")).c_str()};

    void SetUp() override
    {
        std::filesystem::create_directories(dir / "bin");
        std::filesystem::create_directories(dir / "home");
        std::filesystem::create_directories(dir / "data/applications");
        WriteFile(dir / "bin/xdg-mime", "#!/bin/sh\necho \"$3\" >> \"$XDG_MIME_LOG\"\n"
                                        "echo vormel-test-viewer.desktop\n");
        // owner_all makes the script executable; a PATH lookup would not run it otherwise.
        std::filesystem::permissions(dir / "bin/xdg-mime", std::filesystem::perms::owner_all);
        WriteFile(dir / "data/applications/vormel-test-viewer.desktop",
                  "[Desktop Entry]\nType=Application\nExec=test-viewer --open %f\n"
                  "Icon=test-viewer-icon\n");
    }
};

TEST_F(DesktopDefaults, AreAskedForOncePerType)
{
    for (int part = 0; part < 3; ++part) {
        for (const char* type : {"application/x-vormel-one", "Application/X-Vormel-Two"}) {
            // The program is the Exec line with its %f field code dropped.
            EXPECT_EQ(S(MimeTypeProgram(type)), "test-viewer --open");
            EXPECT_EQ(S(MimeTypeIcon(type)), "test-viewer-icon");
        }
    }
    // Three passes over two types give one call per type. The mixed-case type is logged in lower
    // case, so types are lower-cased before the query and before the answer is cached.
    EXPECT_EQ(ReadFile(log), "application/x-vormel-one\napplication/x-vormel-two\n");
}

// The files are read once, and again when they change.
TEST(AssociationFiles, AreReadAgainWhenTheyChange)
{
    TTempDir dir;
    const std::string mailcap = dir / "mailcap";
    const std::string mimeTypes = dir / "mime.types";
    const TScopedEnv mailcapEnv("VORMEL_MAILCAP", mailcap.c_str());
    const TScopedEnv mimeTypesEnv("VORMEL_MIME_TYPES", mimeTypes.c_str());
    WriteFile(mailcap, "text/x-vormel; first %s\n");
    WriteFile(mimeTypes, "text/x-vormel vml\n");
    // Only the command before %s is returned: "first %s" gives "first".
    EXPECT_EQ(S(MimeTypeProgram("text/x-vormel")), "first");
    // Extension lookup ignores case: "VML" finds the "vml" entry.
    EXPECT_EQ(S(ExtensionMimeType("VML")), "text/x-vormel");
    WriteFile(mailcap, "text/x-vormel; second-viewer %s\n");
    WriteFile(mimeTypes, "text/x-other vml\n");
    // The rewritten files are picked up by the next lookup, with no reload call.
    EXPECT_EQ(S(MimeTypeProgram("text/x-vormel")), "second-viewer");
    EXPECT_EQ(S(ExtensionMimeType("vml")), "text/x-other");
}

} // namespace
