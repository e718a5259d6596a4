#include "core/application/ApplicationValues.h"
#include "mime/codecs/EncodedWords.h"
#include "support/TestFiles.h"
#include "uupc/settings/Settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

std::string S(const SubString& s)
{
    return std::string(s.Text(), s.Length());
}

class EncodeHeaderTextTest : public ::testing::Test
{
protected:
    TTempDir dir;
    std::string path = dir / "VORMEL.INI";
    String oldPath = SettingsFilePath();

    void SetUp() override { SettingsFilePath() = path.c_str(); }
    void TearDown() override { SettingsFilePath() = oldPath; }
};

} // namespace

TEST_F(EncodeHeaderTextTest, EncodesTheSpanOfSpecialCharactersInWholeWords)
{
    const struct
    {
        const char* value;
        const char* encoded;
    } cases[] = {
        // One accented word: that word only, short enough for base64.
        {"Hello w\xF6rld again", "Hello =?ISO-8859-1?B?d/ZybGQ=?= again"},
        // Accented words spread out: everything from the first to the last.
        {"Gr\xFC\xDF"
         "e aus K\xF6ln und M\xFCnchen",
         "=?ISO-8859-1?Q?Gr=FC=DFe_aus_K=F6ln_und_M=FCnchen?="},
        // A start within the first 4 characters, an end within the last 4.
        {"An Caf\xE9 here", "=?ISO-8859-1?Q?An_Caf=E9?= here"},
        {"Caf\xE9 ok", "=?ISO-8859-1?Q?Caf=E9_ok?="},
        // Underscores, question marks, equals signs and tabs are quoted in words.
        {"Note = a_b? and some more\ttext \xE9",
         "Note =?ISO-8859-1?Q?=3D_a=5Fb=3F_and_some_more=09text_=E9?="},
        {"Meeting at 10:30, room #4 (new)!", "Meeting at 10:30, room #4 (new)!"},
        {"", ""},
    };
    for (const auto& c : cases) {
        const String encoded = EncodeHeaderText(c.value, "ISO-8859-1");
        EXPECT_EQ(S(encoded), c.encoded) << c.value;
        String text;
        String charset;
        DecodeHeaderText(encoded, text, charset);
        // Decoding makes the tab a blank.
        std::string decoded = c.value;
        std::replace(decoded.begin(), decoded.end(), '\t', ' ');
        EXPECT_EQ(S(text), decoded);
    }
}

TEST_F(EncodeHeaderTextTest, WithoutACharsetTheSettingNamesIt)
{
    EXPECT_EQ(S(EncodeHeaderText("Caf\xE9", "")), "=?US-ASCII?B?Q2Fm6Q==?=");
    WriteString("Settings", "CharacterSet", "ISO-8859-2", "US-ASCII");
    EXPECT_EQ(S(EncodeHeaderText("Caf\xE9", "")), "=?ISO-8859-2?B?Q2Fm6Q==?=");
    WriteString("Settings", "CharacterSet", "", "US-ASCII");
    EXPECT_EQ(S(EncodeHeaderText("Caf\xE9", "")), "Caf\xE9");
}
