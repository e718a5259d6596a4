/*
 * Tests the charset helpers: mapping charset names to Windows code pages and font character sets,
 * converting DOS code page text to the matching Windows code page, choosing the charset names for
 * a text, and decoding named charsets to UTF-8. For the upper half of each DOS page, the expected
 * results come from the system's iconv tables through UnicodeOf and ByteOf, not from a fixed list.
 * Convert runs ConvertDosText on one byte and can also report the Windows code page it chose.
 */
#include "mime/charsets/Charsets.h"
#include "mime/charsets/TCharsetDecoder.h"

#include <gtest/gtest.h>

#include <iconv.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string S(const SubString& s)
{
    return std::string(s.Text(), s.Length());
}

constexpr int DosCodePages[] = {437, 850, 852, 860, 861, 863, 865, 866};

// The Unicode character of a byte in a code page by the system's tables; 0
// when it has none.
char32_t UnicodeOf(unsigned char byte, int codePage)
{
    // iconv names the code pages "CP" plus the number, for example "CP850".
    iconv_t cd = iconv_open("UTF-32LE", ("CP" + std::to_string(codePage)).c_str());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return 0;
    char in = static_cast<char>(byte);
    char* inPtr = &in;
    size_t inLeft = 1;
    char32_t out = 0;
    auto* outPtr = reinterpret_cast<char*>(&out);
    size_t outLeft = sizeof out;
    // One input byte gives at most one UTF-32LE unit, so the four-byte output buffer is enough. A
    // failed conversion returns size_t(-1).
    const size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    return result == static_cast<size_t>(-1) ? 0 : out;
}

// The byte of a Unicode character in a code page; -1 when it has none.
int ByteOf(char32_t c, int codePage)
{
    iconv_t cd = iconv_open(("CP" + std::to_string(codePage)).c_str(), "UTF-32LE");
    auto* inPtr = reinterpret_cast<char*>(&c);
    size_t inLeft = sizeof c;
    char out = 0;
    char* outPtr = &out;
    size_t outLeft = 1;
    const size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    // A one-byte output buffer fits a single-byte code page. A character with no byte in the page
    // fails the conversion and gives -1.
    return result == static_cast<size_t>(-1) ? -1 : static_cast<unsigned char>(out);
}

unsigned char Convert(unsigned char byte, int dosCodePage, int* windowsCodePage = nullptr)
{
    char text[1] = {static_cast<char>(byte)};
    // The return value is the Windows code page the text was converted to. The table test further
    // down shows that other pages come back unchanged.
    const int result = ConvertDosText(text, 1, dosCodePage);
    if (windowsCodePage)
        *windowsCodePage = result;
    return static_cast<unsigned char>(text[0]);
}

} // namespace

TEST(Charsets, NamesMapToCodePagesAndBack)
{
    const struct
    {
        const char* name;
        int codePage;
    } cases[] = {
        {"ISO-8859-1", 1252}, {"iso-8859-2", 1250}, {"Iso-8859-5", 1251},
        {"ISO-8859-15", -1},  {"KOI8-R", -1},       {"", -1},
        {"ISO-8859-1 ", -1},
    };
    // Names match whatever their letter case is, but a trailing space already makes the name
    // unknown. ISO-8859-15 and KOI8-R have no code page here.
    for (const auto& c : cases)
        EXPECT_EQ(CharsetCodePage(c.name), c.codePage) << c.name;
    // The reverse mapping always gives the upper-case name, whatever case was used in the forward
    // direction.
    EXPECT_EQ(S(CodePageCharset(1252)), "ISO-8859-1");
    EXPECT_EQ(S(CodePageCharset(1250)), "ISO-8859-2");
    EXPECT_EQ(S(CodePageCharset(1251)), "ISO-8859-5");
    for (int codePage : {-1, 0, 437, 1253, 65001})
        EXPECT_EQ(S(CodePageCharset(codePage)), "") << codePage;
}

TEST(Charsets, NamesMapToFontCharacterSets)
{
    const struct
    {
        const char* name;
        int fontCharSet;
    } cases[] = {
        {"ISO-8859-1", 0},   {"iso-8859-2", 238},  {"ISO-8859-4", 186}, {"ISO-8859-5", 204},
        {"ISO-8859-6", 178}, {"ISO-8859-7", 161},  {"ISO-8859-8", 177}, {"ISO-8859-9", 162},
        {"koi8-r", 204},     {"ISO-2022-JP", 128}, {"US-ASCII", 1},     {"", 1},
        {"UTF-8", 1},
    };
    // An empty, unknown or UTF-8 name gives the same value as US-ASCII, and KOI8-R shares its
    // value with ISO-8859-5.
    for (const auto& c : cases)
        EXPECT_EQ(FontCharSet(c.name), c.fontCharSet) << c.name;
}

TEST(ConvertDosText, KeepsAsciiButTheThreeDosSymbols)
{
    for (int codePage : DosCodePages) {
        for (unsigned b = 0; b < 128; ++b) {
            // Bytes 15, 20 and 21 become 164, 182 and 167 on every DOS page listed. All other
            // bytes below 128 stay as they are.
            const unsigned expected = b == 15 ? 164 : b == 20 ? 182 : b == 21 ? 167 : b;
            EXPECT_EQ(Convert(static_cast<unsigned char>(b), codePage), expected)
                << codePage << " byte " << b;
        }
    }
}

// Every DOS character that the Windows code page has becomes that byte;
// every other one becomes a look-alike that is not a control character.
TEST(ConvertDosText, UpperHalfGivesTheSameCharacterOrALookAlike)
{
    for (int codePage : DosCodePages) {
        int windowsCodePage = 0;
        // This call serves only to learn which Windows code page the DOS page maps to, for example
        // 1252 for 850.
        Convert(0, codePage, &windowsCodePage);
        for (unsigned b = 128; b < 256; ++b) {
            const char32_t c = UnicodeOf(static_cast<unsigned char>(b), codePage);
            // ASSERT ends the test if the system has no table for this DOS page, because without
            // one no expected byte can be worked out.
            ASSERT_NE(c, 0u) << codePage << " byte " << b;
            const int expected = ByteOf(c, windowsCodePage);
            const unsigned char got = Convert(static_cast<unsigned char>(b), codePage);
            if (expected >= 0) {
                EXPECT_EQ(got, expected) << codePage << " byte " << b;
            } else {
                EXPECT_TRUE(got >= 32 && got != 127) << codePage << " byte " << b;
            }
        }
    }
}

TEST(ConvertDosText, KeyCharactersAndLookAlikes)
{
    const struct
    {
        int codePage;
        unsigned char dos;
        unsigned char windows;
    } cases[] =
        {
            {850, 130, 233},                      // e acute
            {437, 0x81, 0xFC},                    // u umlaut
            {437, 0x8E, 0xC4},                    // A umlaut
            {437, 0x94, 0xF6},                    // o umlaut
            {437, 0xE1, 0xDF},                    // sharp s
            {850, 0x9B, 0xF8},                    // o slash
            {865, 0x9B, 0xF8}, {860, 0x84, 0xE3}, // a tilde
            {861, 0x8B, 0xD0},                    // capital eth
            {863, 0x86, 0xB6},                    // pilcrow
            {852, 0xA5, 0xB9},                    // a ogonek, Windows-1250
            {852, 0xE7, 0x9A},                    // s caron
            {852, 0x9F, 0xE8},                    // c caron
            {866, 0x80, 0xC0},                    // Cyrillic A, Windows-1251
            {866, 0xAF, 0xEF},                    // Cyrillic pe
            {866, 0xE0, 0xF0},                    // Cyrillic er
            {866, 0xF1, 0xB8},                    // Cyrillic yo
            {866, 0xFC, 0xB9},                    // numero sign
            {437, 0xDA, '+'},                     // box corners and junctions
            {437, 0xC5, '+'},  {852, 0xC9, '+'},  {866, 0xBB, '+'},
            {437, 0xC4, '-'},                     // horizontal lines
            {850, 0xCD, '-'},  {437, 0xB3, 0xA6}, // vertical lines: broken bar
            {866, 0xBA, 0xA6}, {437, 0xB0, '_'},  // shades and blocks
            {437, 0xDB, '_'},  {852, 0xFE, '_'},  {865, 0xB0, ' '},
            {860, 0xB0, ' '},  {866, 0xB0, ' '},  {437, 0xFC, 'n'}, // superscript n
            {437, 0xE3, 'p'},                                       // pi
        };
    // These pairs pin down particular results that the iconv-based test only bounds, namely the
    // chosen look-alikes such as '+' for box corners.
    for (const auto& c : cases)
        EXPECT_EQ(Convert(c.dos, c.codePage), c.windows) << c.codePage << " byte " << int(c.dos);
}

TEST(ConvertDosText, ReturnsTheWindowsCodePageOrLeavesOtherTextAlone)
{
    const struct
    {
        int codePage;
        int result;
    } cases[] = {
        {437, 1252}, {850, 1252},  {852, 1250},  {860, 1252}, {861, 1252}, {863, 1252}, {865, 1252},
        {866, 1251}, {1252, 1252}, {1250, 1250}, {-1, -1},    {0, 0},      {857, 857},
    };
    for (const auto& c : cases) {
        String text("\x82\xDA\x0F");
        // A case counts as converted when the returned page differs from the one given. For
        // example, 437 returns 1252, so the text must change. 1252, 1250, -1, 0 and 857 come back
        // unchanged and must leave the text alone. The trailing 0x0F byte alone is enough to show
        // a conversion, since it always maps to 164.
        const bool converted = c.result != c.codePage;
        EXPECT_EQ(ConvertDosText(text, c.codePage), c.result) << c.codePage;
        EXPECT_EQ(text == "\x82\xDA\x0F", !converted) << c.codePage;
    }
}

TEST(PrepareTextCharset, DosTextIsConvertedAndNamedAfterItsWindowsCodePage)
{
    const struct
    {
        const char* charset;
        int codePage;
        const char* text;
        const char* name;
        const char* bytesName;
    } cases[] = {
        {"", 850, "caf\x82", "ISO-8859-1", "CP1252"},
        {"", 852, "\xE7", "ISO-8859-2", "CP1250"},
        {"", 866, "\x80", "ISO-8859-5", "CP1251"},
        {"ISO-8859-2", 1250, "\xA9", "ISO-8859-2", "ISO-8859-2"},
        {"iso-8859-1", 1252, "caf\xE9", "ISO-8859-1", "iso-8859-1"},
        {"", 1257, "\xE9", "", "CP1257"},
        {"UTF-8", -1, "\xC3\xA9", "UTF-8", "UTF-8"},
    };
    // This array runs parallel to cases by index, so the two must be kept in the same order. For
    // example, case 0 turns "caf\x82" into "caf\xE9", which matches the 850 e acute pair above.
    const char* converted[] = {"caf\xE9", "\x9A", "\xC0", "\xA9", "caf\xE9", "\xE9", "\xC3\xA9"};
    for (unsigned i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        String text(c.text);
        // With an empty charset and a DOS page, the text is converted. The name is then the ISO
        // charset of the Windows page and bytesName is "CP" plus that page. For 1257, which has no
        // charset name, name stays empty. A charset that was given is upper-cased in name but kept
        // as written in bytesName.
        const TTextCharset prepared =
            PrepareTextCharset(text.At(0), text.Length(), c.charset, c.codePage);
        EXPECT_EQ(S(prepared.name), c.name) << i;
        EXPECT_EQ(S(prepared.bytesName), c.bytesName) << i;
        EXPECT_EQ(S(text), converted[i]) << i;
    }
}

TEST(TCharsetDecoder, DecodesNamedCharsetsToUtf8)
{
    const struct
    {
        const char* charset;
        const char* bytes;
        const char* utf8;
        bool known;
    } cases[] = {
        {"ISO-8859-2", "\xA9\xB6", "\xC5\xA0\xC5\x9B", true}, // S caron, s acute
        {"CP1250", "\x8A\x9C", "\xC5\xA0\xC5\x9B", true},
        {"koi8-r", "\xF0\xD2\xC9", "\xD0\x9F\xD1\x80\xD0\xB8", true},
        {"ISO-8859-5", "\xBF", "\xD0\x9F", true},
        {"UTF-8", "a\xC3\xA9", "a\xC3\xA9", true},
        {"utf-8*en", "\xC3\xA9", "\xC3\xA9", true},
        {"UTF-8",
         "a\xFF"
         "b\xC3",
         "a\xEF\xBF\xBD"
         "b\xEF\xBF\xBD",
         true},
        {"ISO-8859-1", "\x80\xE9", "\xE2\x82\xAC\xC3\xA9", true}, // as Windows drew it
        {"US-ASCII", "\xE9", "\xC3\xA9", true},
        {"", "\xE9", "\xC3\xA9", true},
        {"x-unknown", "\xE9", "\xC3\xA9", false},
        {"UTF-8//TRANSLIT", "\xE9", "\xC3\xA9", false},
        {"../../etc/passwd", "\xE9", "\xC3\xA9", false},
        {"ISO-2022-JP", "\x1B$B$3\x1B(B", "\xE3\x81\x93", true},
    };
    // Invalid or cut-off UTF-8 becomes the replacement character, and "*en" after a name is
    // accepted. Unknown names, and names containing "//" or a path, are reported as not known, yet
    // they still decode 0xE9 to the same two bytes as US-ASCII and the empty name do.
    for (const auto& c : cases) {
        TCharsetDecoder decoder(c.charset);
        EXPECT_EQ(decoder.IsKnown(), c.known) << c.charset;
        EXPECT_EQ(S(decoder.ToUtf8(c.bytes)), c.utf8) << c.charset;
    }
}

TEST(TCharsetDecoder, DecodesLongTextInPieces)
{
    std::vector<char> utf8;
    const std::string text(100000, '\xE9');
    // Each of the 100000 bytes becomes two UTF-8 bytes, so exactly 200000 must come out, both for
    // a named charset and for the empty one.
    TCharsetDecoder("ISO-8859-15").AppendUtf8(text.data(), text.size(), utf8);
    EXPECT_EQ(utf8.size(), 200000u);
    utf8.clear();
    TCharsetDecoder("").AppendUtf8(text.data(), text.size(), utf8);
    EXPECT_EQ(utf8.size(), 200000u);
}
