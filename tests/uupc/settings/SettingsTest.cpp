/*
 * Tests the settings functions that read and write typed values in the INI file whose path
 * SettingsFilePath holds. Each test points that path at a file in a temporary directory and
 * restores the old path afterwards. Writes store a value only when it differs from its default and
 * remove the key otherwise. Reads follow the profile rules for numbers, booleans and length, and
 * they see changes that others made to the file.
 */
#include "uupc/settings/Settings.h"
#include "core/application/ApplicationValues.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace std::string_literals;

namespace {

class SettingsTest : public ::testing::Test
{
protected:
    TTempDir dir;
    std::string path = dir / "VORMEL.INI";
    // Taken at construction, before SetUp replaces the path, so TearDown can put it back for later
    // tests.
    String oldPath = SettingsFilePath();

    void SetUp() override { SettingsFilePath() = path.c_str(); }
    void TearDown() override { SettingsFilePath() = oldPath; }

    void Store(const std::string& text) { WriteFile(path, text); }
    std::string Stored() const { return ReadFile(path); }
};

TEST_F(SettingsTest, AValueEqualToItsDefaultIsNeverStored)
{
    WriteInt("Window", "Width", 582, 582);
    // Writing the default to a missing file creates nothing.
    EXPECT_FALSE(std::filesystem::exists(path)); // nothing to remove, nothing written
    WriteInt("Window", "Width", 583, 582);
    EXPECT_EQ(Stored(), "[Window]\nWidth=583\n");
    EXPECT_EQ(ReadInt("Window", "Width", 582), 583);
    WriteInt("Window", "Width", 582, 582);
    // Removing the last key leaves its section header behind.
    EXPECT_EQ(Stored(), "[Window]\n");
    EXPECT_EQ(ReadInt("Window", "Width", 582), 582);

    WriteString("Virus Detection", "Virus scanner", "scan", "scan *.* /del");
    EXPECT_EQ(ReadString("Virus Detection", "Virus scanner", "scan *.* /del"), "scan");
    // Defaults are compared without case, so this removes the stored value.
    WriteString("Virus Detection", "Virus scanner", "SCAN *.* /DEL", "scan *.* /del");
    EXPECT_EQ(Stored(), "[Window]\n\n[Virus Detection]\n");
    // With a null default the value is always stored; the key is then found without case.
    WriteString("Vormel Folder Names", "inbox", "Inbox", nullptr);
    EXPECT_EQ(ReadString("Vormel Folder Names", "INBOX", ""), "Inbox");

    WriteBool("Settings", "View raw", true, false);
    WriteBool("Settings", "Send as 8Bit", false, true);
    // 4102444800 is above 2147483647, the largest 32-bit int, so the value must not pass through
    // int.
    WriteLong("Inbox", "Time", 4102444800L, 0);
    EXPECT_EQ(Stored(), "[Window]\n\n[Virus Detection]\n\n[Vormel Folder Names]\ninbox=Inbox\n\n"
                        "[Settings]\nView raw=Yes\nSend as 8Bit=No\n\n[Inbox]\nTime=4102444800\n");
    EXPECT_EQ(ReadLong("Inbox", "Time", 0), 4102444800L);
    WriteBool("Settings", "View raw", false, false);
    WriteLong("Inbox", "Time", 0, 0);
    EXPECT_EQ(Stored(), "[Window]\n\n[Virus Detection]\n\n[Vormel Folder Names]\ninbox=Inbox\n\n"
                        "[Settings]\nSend as 8Bit=No\n\n[Inbox]\n");
}

TEST_F(SettingsTest, ReadsBooleansByTheProfileRules)
{
    const struct
    {
        const char* stored;
        bool expected;
    } cases[] = {
        {"Yes", true}, {"yES", true}, {"True", true},   {"TRUE", true},
        {"2", true},   {"-1", true},  {"7 days", true}, {"99999999999999999999", true},
        {"No", false}, {"0", false},  {"word", false},  {"", false},
        {"00", false},
    };
    // Yes and True in any case, and any leading number other than zero, read as true; text without
    // a leading number reads as false.
    for (const auto& c : cases) {
        Store("[Settings]\nFlag="s + c.stored + "\n");
        EXPECT_EQ(ReadBool("Settings", "Flag", !c.expected), c.expected) << c.stored;
    }
    Store("");
    // A missing key gives the default, whichever it is.
    EXPECT_TRUE(ReadBool("Settings", "Flag", true));
    EXPECT_FALSE(ReadBool("Settings", "Flag", false));
}

TEST_F(SettingsTest, ReadsNumbersByTheProfileRules)
{
    const struct
    {
        const char* stored; // nullptr: no key
        int expectedInt;
        long expectedLong;
    } cases[] = {
        {nullptr, -7, -7},
        {"583", 583, 583},
        {"-5", -5, -5},
        {"+12abc", 12, 12},
        {"abc", -7, -7},
        {"", -7, -7},
        {"-", -7, -7},
        {"4102444800", -7, 4102444800L},
        {"99999999999999999999", -7, -7},
    };
    // A leading sign and digits are read and the rest is ignored. A value with no digits gives the
    // default, as does one too large for the type: 4102444800 fits long but not int, and the
    // 20-digit value fits neither.
    for (const auto& c : cases) {
        Store(c.stored ? "[Window]\nN="s + c.stored + "\n" : "[Window]\n"s);
        EXPECT_EQ(ReadInt("Window", "N", -7), c.expectedInt) << (c.stored ? c.stored : "none");
        EXPECT_EQ(ReadLong("Window", "N", -7), c.expectedLong) << (c.stored ? c.stored : "none");
    }
}

TEST_F(SettingsTest, ReadsAtMost255Characters)
{
    Store("[A]\nlong=" + std::string(300, 'x') + "\n");
    EXPECT_EQ(ReadString("A", "long", "").Length(), 255u);
    // A default longer than 255 characters is cut as well.
    EXPECT_EQ(ReadString("A", "missing", std::string(300, 'y').c_str()).Length(), 255u);
}

TEST_F(SettingsTest, ListsAndDeletesWholeSections)
{
    Store("[MIME Viewers]\nText/HTML=browser htm\nimage/gif=viewer gif\n[Mail Rule 1]\nFrom=x\n"
          "[Empty]\n; nothing\n");
    const String keys = ReadKeys("mime viewers");
    // Each key name ends in a NUL, and the section name ignores case.
    EXPECT_EQ(std::string(keys.CStr(), keys.Length()), "Text/HTML\0image/gif\0"s);
    EXPECT_TRUE(HasSection("Mail Rule 1"));
    // A section that holds only a comment counts as absent.
    EXPECT_FALSE(HasSection("Empty"));
    EXPECT_FALSE(HasSection("Mail Rule 2"));
    DeleteSection("MAIL RULE 1");
    DeleteKey("mime viewers", "TEXT/html");
    // Both deletions matched despite the different letter case.
    EXPECT_EQ(Stored(), "[MIME Viewers]\nimage/gif=viewer gif\n[Empty]\n; nothing\n");

    std::string many = "[Many]\n";
    // Each name, such as "Key number 1000", is 15 characters plus its NUL, 16 bytes, so 2048 bytes
    // take at most 128 names.
    for (int i = 0; i < 300; ++i)
        many += "Key number " + std::to_string(1000 + i) + "=v\n";
    Store(many);
    const String listed = ReadKeys("Many");
    EXPECT_LE(listed.Length(), 2048u);
    EXPECT_EQ(listed.Length() % 16, 0u); // whole names only
}

TEST_F(SettingsTest, KeepsUsingASettingsFileSpeltInOtherLetterCase)
{
    WriteFile(dir / "vormel.ini", "[Window]\nWidth=600\n");
    // The existing vormel.ini is read although the path asks for VORMEL.INI, and later writes go
    // to it.
    EXPECT_EQ(ReadInt("Window", "Width", 582), 600);
    WriteInt("Window", "Height", 400, 313);
    EXPECT_EQ(ReadFile(dir / "vormel.ini"), "[Window]\nWidth=600\nHeight=400\n");
    EXPECT_FALSE(std::filesystem::exists(path));
}

// The file is read once and kept, but what another program (or the user's
// editor) changed is seen at the next question.
TEST_F(SettingsTest, ChangesMadeByOthersAreSeenAtTheNextRead)
{
    Store("[Window]\nWidth=600\n");
    EXPECT_EQ(ReadInt("Window", "Width", 582), 600);
    // Another writer's change is seen by the next read.
    Store("[Window]\nWidth=1200\n");
    EXPECT_EQ(ReadInt("Window", "Width", 582), 1200);
    WriteInt("Window", "Height", 400, 313);
    // The appended text keeps the Height just written, so that write reached the file itself.
    Store(Stored() + "[Mail Rule 1]\nFrom=x\n");
    EXPECT_TRUE(HasSection("Mail Rule 1"));
    EXPECT_EQ(ReadInt("Window", "Height", 313), 400);
    // With the file gone, reads fall back to their defaults.
    std::filesystem::remove(path);
    EXPECT_EQ(ReadInt("Window", "Width", 582), 582);
    EXPECT_FALSE(HasSection("Mail Rule 1"));
}

TEST_F(SettingsTest, WithoutASettingsFileReadsDefaultsAndStoresNothing)
{
    // An empty path turns writes into no-ops and reads into defaults.
    SettingsFilePath() = "";
    WriteInt("Window", "Width", 600, 582);
    EXPECT_EQ(ReadInt("Window", "Width", 582), 582);
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

} // namespace
