#include "core/application/ApplicationValues.h"
#include "mime/codecs/EncodedWords.h"
#include "support/TestFiles.h"
#include "uupc/settings/Settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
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
        {"Hello w\u00f6rld again", "Hello =?ISO-8859-1?B?d/ZybGQ=?= again"},
        // Accented words spread out: everything from the first to the last.
        {"Gr\u00fc\u00dfe aus K\u00f6ln und M\u00fcnchen",
         "=?ISO-8859-1?Q?Gr=FC=DFe_aus_K=F6ln_und_M=FCnchen?="},
        // A start within the first 4 characters, an end within the last 4.
        {"An Caf\u00e9 here", "=?ISO-8859-1?Q?An_Caf=E9?= here"},
        {"Caf\u00e9 ok", "=?ISO-8859-1?Q?Caf=E9_ok?="},
        // Underscores, question marks, equals signs and tabs are quoted in words.
        {"Note = a_b? and some more\ttext \u00e9",
         "Note =?ISO-8859-1?Q?=3D_a=5Fb=3F_and_some_more=09text_=E9?="},
        // Text beyond ISO-8859-1 goes out as UTF-8.
        {"Preis 5 \u20ac", "Preis 5 =?UTF-8?B?4oKs?="},
        {"\u041f\u0440\u0438\u0432\u0435\u0442", "=?UTF-8?B?0J/RgNC40LLQtdGC?="},
        // ASCII stays as it is, specials and encoded words from a received
        // header included.
        {"Meeting at 10:30, room #4 (new)!", "Meeting at 10:30, room #4 (new)!"},
        {"[list] a=b? =?ISO-8859-1?Q?x?=", "[list] a=b? =?ISO-8859-1?Q?x?="},
        {"", ""},
    };
    for (const auto& c : cases) {
        const String encoded = EncodeHeaderText(c.value);
        EXPECT_EQ(S(encoded), c.encoded) << c.value;
        if (std::string(c.value).find("=?") == std::string::npos) {
            // Decoding makes the tab a blank.
            std::string decoded = c.value;
            std::replace(decoded.begin(), decoded.end(), '	', ' ');
            EXPECT_EQ(S(HeaderTextToUtf8(encoded)), decoded);
        }
    }
}

TEST_F(EncodeHeaderTextTest, TheSettingNamesTheCharsetWhenEveryCharacterFitsIt)
{
    const char* const czech = "\u010cesk\u00fd";
    EXPECT_EQ(S(EncodeHeaderText(czech)), "=?UTF-8?B?xIxlc2vDvQ==?=");
    WriteString("Settings", "CharacterSet", "ISO-8859-2", "");
    EXPECT_EQ(S(EncodeHeaderText(czech)), "=?ISO-8859-2?B?yGVza/0=?=");
    EXPECT_EQ(S(EncodeHeaderText("\u20ac")), "=?UTF-8?B?4oKs?=");
    // An 8-bit text is never labelled US-ASCII.
    WriteString("Settings", "CharacterSet", "US-ASCII", "");
    EXPECT_EQ(S(EncodeHeaderText("Caf\u00e9")), "=?UTF-8?B?Q2Fmw6k=?=");
    WriteString("Settings", "CharacterSet", "", "");
    EXPECT_EQ(S(EncodeHeaderText("Caf\u00e9")), "=?ISO-8859-1?B?Q2Fm6Q==?=");
}

// Long texts become several words, each of whole characters and short
// enough for a folded line, which decode to the text again.
TEST_F(EncodeHeaderTextTest, LongTextsBecomeWordsOfWholeCharacters)
{
    const std::string texts[] = {
        "\u65e5\u672c\u8a9e\u306e\u4ef6\u540d\u3067\u3059\u3001\u9577\u3044\u3067\u3059\u306d"
        "\u3001\u3068\u3066\u3082\u9577\u3044\u4ef6\u540d\u3067\u3059",
        "\u0417\u0434\u0440\u0430\u0432\u0441\u0442\u0432\u0443\u0439\u0442\u0435, "
        "\u044d\u0442\u043e \u043e\u0447\u0435\u043d\u044c \u0434\u043b\u0438\u043d\u043d\u0430"
        "\u044f \u0442\u0435\u043c\u0430 \u043f\u0438\u0441\u044c\u043c\u0430",
        "Emoji \U0001F600\U0001F601\U0001F602\U0001F603\U0001F604\U0001F605\U0001F606\U0001F607"
        "\U0001F608\U0001F609\U0001F60A\U0001F60B\U0001F60C\U0001F60D\U0001F60E",
    };
    const std::regex word("=\\?[^?]+\\?[BQ]\\?[^?]*\\?=");
    for (const std::string& text : texts) {
        const std::string encoded = S(EncodeHeaderText(SubString(text.c_str())));
        int words = 0;
        for (auto it = std::sregex_iterator(encoded.begin(), encoded.end(), word);
             it != std::sregex_iterator(); ++it, ++words)
            EXPECT_LE(it->length(), 75) << encoded;
        EXPECT_GT(words, 1) << encoded;
        EXPECT_EQ(S(HeaderTextToUtf8(encoded.c_str())), text);
    }
}

TEST_F(EncodeHeaderTextTest, AddressListsEncodeNamesAndNeverAddresses)
{
    const struct
    {
        const char* list;
        const char* encoded;
    } cases[] = {
        {"Anna <anna@example.org>", "Anna <anna@example.org>"},
        {"J\u00fcrgen M\u00fcller <j@example.org>, bob@example.org",
         "=?ISO-8859-1?Q?J=FCrgen_M=FCller?= <j@example.org>, bob@example.org"},
        {"\"M\u00fcller, J\u00fcrgen\" <j@example.org>",
         "=?ISO-8859-1?B?TfxsbGVyLCBK/HJnZW4=?= <j@example.org>"},
        {"\u0418\u0432\u0430\u043d <ivan@example.org>",
         "=?UTF-8?B?0JjQstCw0L0=?= <ivan@example.org>"},
        {"ivan@example.org (\u0418\u0432\u0430\u043d)",
         "ivan@example.org (=?UTF-8?B?0JjQstCw0L0=?=)"},
        {"\u00e9l\u00e8ve@example.org", "\u00e9l\u00e8ve@example.org"},
        // A comma typed into a name does not end the address.
        {"M\u00fcller, J\u00fcrgen <j@example.org>, a@example.org",
         "=?ISO-8859-1?B?TfxsbGVyLCBK/HJnZW4=?= <j@example.org>, a@example.org"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(S(EncodeAddressList(c.list)), c.encoded) << c.list;
}

TEST_F(EncodeHeaderTextTest, PhrasesAndParameterValues)
{
    EXPECT_EQ(S(EncodePhrase("Demo User")), "Demo User");
    EXPECT_EQ(S(EncodePhrase("User, Demo \"D\"")), "\"User, Demo \\\"D\\\"\"");
    EXPECT_EQ(S(EncodePhrase("J\u00fcrgen")), "=?ISO-8859-1?Q?J=FCrgen?=");
    EXPECT_EQ(S(EncodeParameterValue("Gr\u00fc\u00dfe 1.txt")), "UTF-8''Gr%C3%BC%C3%9Fe%201.txt");
}
