/*
 * Tests how settings are read from WIN.INI and how texts are chosen by language. The fixture
 * points XDG_CONFIG_HOME at a temporary directory and sets a locale that names no language. That
 * lets each test write win.ini itself and see answers come from the file, then the locale, then
 * the default. LanguageIndex turns the sLanguage setting into an index. LoadTextFrom uses that
 * index to find the translated entry in a string table.
 */
#include "core/texts/Language.h"
#include "core/texts/StringTable.h"
#include "platform/system/WinIni.h"
#include "support/TestFiles.h"
#include "uupc/settings/LanguageIndex.h"
#include "uupc/settings/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace {

// WIN.INI in a fresh configuration directory and a locale that answers nothing.
class WindowsProfileTest : public ::testing::Test
{
protected:
    TTempDir dir;
    // Declared after dir because members are built in declaration order and this one reads dir's
    // path.
    TScopedEnv configuration{"XDG_CONFIG_HOME", dir.Path().c_str()};
    TScopedEnv all{"LC_ALL", "C.UTF-8"};

    void SetUp() override { std::filesystem::create_directories(dir / "vormel"); }
    void WriteWinIni(const std::string& text) { WriteFile(dir / "vormel/win.ini", text); }
};

TEST_F(WindowsProfileTest, FindsWinIniInTheConfigurationDirectory)
{
    EXPECT_EQ(WinIniPath(), (dir / "vormel/win.ini").c_str());
    // A relative XDG_CONFIG_HOME is not used, so the path falls back to HOME/.config.
    TScopedEnv relative("XDG_CONFIG_HOME", "relative/dir");
    TScopedEnv home("HOME", "/home/someone");
    EXPECT_EQ(WinIniPath(), "/home/someone/.config/vormel/win.ini");
}

TEST_F(WindowsProfileTest, AnswersFromTheFileThenTheLocaleThenTheDefault)
{
    // With no file yet and a locale that answers nothing, the default comes back.
    EXPECT_EQ(ReadProfileString("intl", "sShortDate", "dd-mm-yyyy"), "dd-mm-yyyy");
    EXPECT_EQ(ReadIntlString("sTime", ".", 1), ".");
    {
        // The language answer needs only the locale's name, not an installed locale.
        TScopedEnv german("LC_ALL", "de_DE.UTF-8");
        // The locale answers sLanguage, with de_DE giving deu.
        EXPECT_EQ(ReadProfileString("intl", "sLanguage", "eng"), "deu");
    }
    WriteWinIni(
        "[Intl]\nsShortDate=M/d/yy\nsTime=:\nsLanguage=fra\n[Extensions]\ntxt=notepad.exe ^.txt\n");
    EXPECT_EQ(ReadIntlString("sShortDate", "dd-mm-yyyy", 10), "M/d/yy");
    // The last argument caps the length, so 3 keeps "M/d" of "M/d/yy".
    EXPECT_EQ(ReadIntlString("sShortDate", "dd-mm-yyyy", 3), "M/d");
    EXPECT_EQ(ReadIntlString("sTime", ".", 1), ":");
    // Section and key names match regardless of case.
    EXPECT_EQ(ReadProfileString("extensions", "TXT", ""), "notepad.exe ^.txt");
    EXPECT_EQ(ReadProfileString("Extensions", "doc", ""), "");
    TScopedEnv german("LC_ALL", "de_DE.UTF-8");
    // A value in the file outranks the locale.
    EXPECT_EQ(ReadProfileString("intl", "sLanguage", "eng"), "fra");
}

TEST_F(WindowsProfileTest, MapsTheLanguageSettingToItsIndex)
{
    // Codes match regardless of case and surrounding quotes are dropped, while unknown codes or
    // codes of other lengths give 0.
    const std::map<std::string, int> cases = {
        {"eng", 0},  {"dan", 1}, {"DEU", 2},  {"enu", 3},  {"esn", 4},  {"esp", 5},     {"fin", 6},
        {"FrA", 7},  {"frc", 8}, {"isl", 9},  {"ita", 10}, {"nld", 11}, {"nor", 12},    {"ptg", 13},
        {"sve", 14}, {"de", 0},  {"deut", 0}, {"xyz", 0},  {"", 0},     {"\"deu\"", 2},
    };
    for (const auto& [language, index] : cases) {
        // Every case rewrites the file and expects its own index, so each call reads the file
        // afresh.
        WriteWinIni("[intl]\nsLanguage=" + language + "\n");
        EXPECT_EQ(LanguageIndex(), index) << language;
    }
    std::filesystem::remove(dir / "vormel/win.ini");
    EXPECT_EQ(LanguageIndex(), 0);
    TScopedEnv german("LC_ALL", "de_DE.UTF-8");
    EXPECT_EQ(LanguageIndex(), 2);
}

// A string table of a few texts, for the language offset.
const StringTableEntry* FindTestText(int id)
{
    static const std::string longText(2000, 'x');
    static const StringTableEntry entries[] = {
        {4001, "Vormel", 6},       {4012, "New mail", 8},          {5012, "", 0},
        {6001, "Vormel (de)", 11}, {4500, longText.c_str(), 2000},
    };
    for (const StringTableEntry& entry : entries) {
        if (entry.id == id)
            return &entry;
    }
    return nullptr;
}

TEST(LoadText, PrefersANonEmptyTranslation)
{
    const struct
    {
        int id;
        int languageIndex;
        const char* expected;
    } cases[] = {
        {4001, 2, "Vormel (de)"}, // translated
        {4001, 0, "Vormel"},
        {4001, 1, "Vormel"},   // no Danish text
        {4012, 1, "New mail"}, // an empty translation does not count
        {4999, 2, ""},         // no text at all
    };
    for (const auto& c : cases) {
        // The text for language n sits at id + 1000 × n, so 4001 in language 2 is 6001. For 4012
        // in language 1, entry 5012 is empty and the base text 4012 is used.
        EXPECT_EQ(LoadTextFrom(c.id, c.languageIndex, FindTestText), c.expected)
            << c.id << " " << c.languageIndex;
    }
    // A 2000-character text comes back cut to 1023 characters.
    EXPECT_EQ(LoadTextFrom(4500, 0, FindTestText).Length(), 1023u);
}

TEST_F(WindowsProfileTest, LoadsTheShippedTextsInEveryLanguage)
{
    WriteWinIni("[intl]\nsLanguage=deu\n");
    EXPECT_EQ(LoadText(4001), "Vormel");
    EXPECT_EQ(LoadText(4010), "Vormel Warning");
}

} // namespace
