#include "mime/regions/FlowedText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Flowed(const std::string& text, bool delSp)
{
    return FlowedParagraphsText(FlowedParagraphs(text.data(), text.size(), delSp));
}

} // namespace

TEST(FlowedParagraphs, JoinsSoftBreaksAndKeepsQuoteLevels)
{
    const struct
    {
        std::string text;
        bool delSp;
        std::string paragraphs;
    } cases[] = {
        {"One long \r\nparagraph.\r\nNext.\r\n", false, "One long paragraph.\r\nNext.\r\n"},
        // DelSp: the space before the break is the sender's, not the text's.
        {"Donau \r\ndampf \r\nschiff\r\n", true, "Donaudampfschiff\r\n"},
        // Bare line ends and a last line without one.
        {"a \nb\n\nc", false, "a b\r\n\r\nc\r\n"},
        // Quote depth, stuffing, and a change of depth ending a paragraph.
        {">> deep \r\n>> text\r\n> less \r\n>> more\r\n", false,
         ">> deep text\r\n> less \r\n>> more\r\n"},
        {" From here \r\n >on\r\n", false, "From here >on\r\n"},
        // The signature separator stays a line of its own.
        {"Bye \r\n-- \r\nMe\r\n", false, "Bye \r\n-- \r\nMe\r\n"},
        {"", false, ""},
        {">\r\n", false, ">\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Flowed(c.text, c.delSp), c.paragraphs) << c.text;
}

TEST(FlowedParagraphs, GivesEachParagraphItsDepth)
{
    const std::string text = "Hi \r\nyou\r\n> quoted \r\n> on\r\n";
    const auto paragraphs = FlowedParagraphs(text.data(), text.size(), false);
    ASSERT_EQ(paragraphs.size(), 2u);
    EXPECT_EQ(paragraphs[0].quoteDepth, 0u);
    EXPECT_EQ(paragraphs[0].text, "Hi you");
    EXPECT_EQ(paragraphs[1].quoteDepth, 1u);
    EXPECT_EQ(paragraphs[1].text, "quoted on");
}
