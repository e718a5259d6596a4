#include "core/strings/ControlCharacters.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string S(const SubString& s)
{
    return std::string(s.Text(), s.Length());
}

SubString View(const std::string& s)
{
    return SubString(s.data(), static_cast<unsigned>(s.size()));
}

TEST(BlankControls, MakesEveryControlCharacterABlank)
{
    const struct
    {
        std::string text;
        std::string charset;
        std::string blanked;
    } cases[] = {
        {"Numbers\r\nBcc: spy@evil.example", "", "Numbers  Bcc: spy@evil.example"},
        {std::string("a\0b\tc\x1b[31md\x7f", 12), "", "a b c [31md "},
        {"\n\r", "US-ASCII", "  "},
        // C1 controls: U+0085 (next line) and U+009B (CSI) in UTF-8 become one blank each.
        {"a\xC2\x85"
         "b\xC2\x9B"
         "31m",
         "UTF-8", "a b 31m"},
        {"a\xC2\x85"
         "b \xC3\xA9",
         "", "a b \xC3\xA9"},
        // Single bytes 0x80 to 0x9F are read as Windows-1252 letters and
        // signs, in ISO-8859-1 too, as browsers do; converted to UTF-8 they
        // are no controls.
        {"\x80 5 \x85", "ISO-8859-1", "\x80 5 \x85"},
        {"\x80 5 \xC2\x85", "", "\x80 5 \xC2\x85"}, // no UTF-8, so no C1 form
        {"Gr\xC3\xBC\xC3\x9F"
         "e",
         "UTF-8",
         "Gr\xC3\xBC\xC3\x9F"
         "e"},
        // ISO 2022 switches character sets with escape sequences and shifts.
        {"\x1b$B;z\x1b(B\x0e!\x0f\r\n", "ISO-2022-JP", "\x1b$B;z\x1b(B\x0e!\x0f  "},
        // UTF-16 bytes are no characters of their own.
        {std::string("\0A\0\n", 4), "UTF-16BE", std::string("\0A\0\n", 4)},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(S(BlankControls(View(c.text), View(c.charset))), c.blanked) << c.text;
        EXPECT_EQ(HasControls(View(c.text), View(c.charset)), c.blanked != c.text) << c.text;
    }
}

TEST(BlankControls, LinesKeepTheirTabsAndLineFeeds)
{
    const std::string text = "one\ttwo\r\nthree\x1b]0;title\x07\n\xC2\x9B"
                             "2J";
    const std::string blanked = "one\ttwo \nthree ]0;title \n 2J";
    EXPECT_EQ(S(BlankControlsInLines(View(text))), blanked);
    std::string inPlace = text;
    inPlace.resize(BlankControlsInLines(inPlace.data(), inPlace.size()));
    EXPECT_EQ(inPlace, blanked);
}

} // namespace
