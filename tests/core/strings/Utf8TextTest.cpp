#include "core/strings/Ansi.h"

#include <gtest/gtest.h>

#include <string>

TEST(IsUtf8Text, AcceptsOnlyWellFormedTextBeyondAscii)
{
    const struct
    {
        std::string text;
        bool utf8;
    } cases[] = {
        {"", false},
        {"plain ASCII", false},
        {"Gr\xC3\xBC\xC3\x9F"
         "e",
         true},
        {"\xE2\x82\xAC 5", true},
        {"\xF0\x9F\x98\x80", true},
        {"Gr\xFC\xDF"
         "e",
         false},                     // Windows-1252
        {"caf\xC3", false},          // cut in the middle of a character
        {"\xC1\xBF", false},         // overlong
        {"\xE0\x9F\xBF", false},     // overlong
        {"\xED\xB0\x80", false},     // surrogate
        {"\xF4\x90\x80\x80", false}, // beyond U+10FFFF
        {"\x80 lone", false},        // continuation byte alone
        {"\xC3\xA9\xE9", false},     // UTF-8 followed by Latin-1
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsUtf8Text(SubString(c.text.data(), unsigned(c.text.size()))), c.utf8) << c.text;
    }
}
