/*
 * Checks how a charset's font setting is read and written, and how the default charset and a
 * charset's font line are read from a settings file. The setting holds a proportional and a fixed
 * font separated by a semicolon. Each font is two digits followed by a face name. Describe turns a
 * parsed font into one string, so a table of cases can compare weight, flags and face in a single
 * check.
 */
#include "mime/charsets/CharsetFonts.h"
#include "core/application/ApplicationValues.h"
#include "mime/charsets/CharsetSettings.h"
#include "support/TestFiles.h"
#include "uupc/settings/Settings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// "weight italic doubled face", or "-" when absent.
std::string Describe(const TCharsetFont& font)
{
    if (!font.present)
        return "-";
    // The cases show the rule: the first digit is the weight in hundreds, and in the second digit
    // 1 sets italic, 2 sets mayBeDoubled and 3 sets both. So "43Lucida Console" reads as "400 i d
    // Lucida Console".
    return std::to_string(font.weight) + (font.italic ? " i" : " -") +
           (font.mayBeDoubled ? " d " : " - ") + std::string(font.face.Text(), font.face.Length());
}

} // namespace

TEST(ParseCharsetFonts, SplitsTheTwoFonts)
{
    const struct
    {
        const char* value;
        const char* proportional;
        const char* fixed;
    } cases[] = {
        {"40Arial;70Courier New", "400 - - Arial", "700 - - Courier New"},
        {"41Times;43Lucida Console", "400 i - Times", "400 i d Lucida Console"},
        {"42DejaVu Sans", "400 - d DejaVu Sans", "-"},
        {";40Courier", "-", "400 - - Courier"},
        {"40Arial;", "400 - - Arial", "-"},
        {"", "-", "-"},
        {" ; ", "-", "-"},
        {"4", "400 - - ", "-"},
        {"xyFace", "0 - - Face", "-"},
    };
    // An empty or blank half gives an absent font. A lone "4" gives a present font with an empty
    // face. Non-digits count as 0 but still use up their two places, so "xyFace" keeps "Face".
    for (const auto& c : cases) {
        const TCharsetFonts fonts = ParseCharsetFonts(c.value);
        EXPECT_EQ(Describe(fonts.proportional), c.proportional) << c.value;
        EXPECT_EQ(Describe(fonts.fixed), c.fixed) << c.value;
    }
}

TEST(CharsetSettings, ReadTheDefaultCharsetAndTheFontsOfACharset)
{
    TTempDir dir;
    const String oldPath = SettingsFilePath();
    // The settings file does not exist yet, so both lookups first give their defaults: "US-ASCII"
    // and an empty font line. The old path is put back at the end, and failed EXPECTs still reach
    // that line because they do not end the test.
    SettingsFilePath() = (dir / "VORMEL.INI").c_str();
    EXPECT_EQ(std::string(DefaultCharset().CStr()), "US-ASCII");
    EXPECT_EQ(std::string(CharsetFontsSetting("ISO-8859-2").CStr()), "");
    WriteFile(dir / "VORMEL.INI", "[Settings]\nCharacterSet=ISO-8859-2\n"
                                  "[CharacterSet Fonts]\nISO-8859-2=40Arial CE;40Courier CE\n");
    EXPECT_EQ(std::string(DefaultCharset().CStr()), "ISO-8859-2");
    // The key is written in a different case from the file's "ISO-8859-2" and is still found.
    EXPECT_EQ(std::string(CharsetFontsSetting("iso-8859-2").CStr()), "40Arial CE;40Courier CE");
    SettingsFilePath() = oldPath;
}

TEST(FormatCharsetFonts, WritesWhatParseReads)
{
    const struct
    {
        const char* value;
        const char* written;
    } cases[] = {
        {"40Arial;70Courier New", "40Arial;70Courier New"},
        {"43Lucida Sans", "43Lucida Sans"},
        {";41Courier", ";41Courier"},
        {"40Arial;", "40Arial"},
        {" ; ", ""},
        {"xyFace", "00Face"},
    };
    // Writing leaves out an absent fixed font together with its semicolon, but keeps the leading
    // semicolon before an absent proportional font. Digits that were not read come back as "00".
    for (const auto& c : cases) {
        const String written = FormatCharsetFonts(ParseCharsetFonts(c.value));
        EXPECT_EQ(std::string(written.CStr()), c.written) << c.value;
    }
}
