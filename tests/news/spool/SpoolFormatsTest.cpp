/*
 * Unit tests for the spool's text formats: active list lines, index lines, history lines and the
 * SNEWS.NRC read record. The parsers return false for malformed input, and the tests here never
 * check the fields after a failed parse. The formatters pad numbers to eight digits, write longer
 * ones in full, and leave untouched the text they do not rewrite.
 */
#include "news/spool/SpoolFormats.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SpoolFormatsTest, ActiveLines)
{
    struct Case
    {
        const char* line;
        bool valid;
        const char* name = "";
        const char* base = "";
        int64_t low = 0;
        int64_t high = 0;
        bool posting = false;
    };
    // Flag y or Y allows posting and n does not, and trailing blanks are accepted. Lines are
    // rejected for missing fields, non-numeric or negative numbers, numbers too large for 64 bits,
    // a base name with .. or a backslash, and a group name containing a backslash.
    const Case cases[] = {
        {"comp.mail.uupc COMPMAIL 00000001 00000005 y", true, "comp.mail.uupc", "COMPMAIL", 1, 5,
         true},
        {"Local.group LOCALGRP 00000003 00000010 Y  ", true, "Local.group", "LOCALGRP", 3, 10,
         true},
        {"alt.readonly ALTREADO 00000000 00000000 n", true, "alt.readonly", "ALTREADO", 0, 0,
         false},
        {"", false},
        {"garbage", false},
        {"alt.short BASE", false},
        {"alt.numbers BASE x 2 y", false},
        {"alt.numbers BASE 1 -2 y", false},
        {"alt.huge BASE 1 9999999999999999999999 y", false},
        {"alt.evil ../../etc/passwd 1 2 y", false},
        {"alt.evil ..\\x 1 2 y", false},
        {"alt.evil .. 1 2 y", false},
        {"alt.evil\\ BASE 1 2 y", false},
    };
    for (const Case& c : cases) {
        TActiveLine active;
        ASSERT_EQ(ParseActiveLine(c.line, active), c.valid) << c.line;
        if (!c.valid)
            continue;
        EXPECT_EQ(active.name, c.name);
        EXPECT_EQ(active.baseName, c.base);
        EXPECT_EQ(active.low, c.low);
        EXPECT_EQ(active.high, c.high);
        EXPECT_EQ(active.posting, c.posting) << c.line;
    }
    TActiveLine active;
    // A group name of 300 characters is refused.
    EXPECT_FALSE(ParseActiveLine(std::string(300, 'a') + " BASE 1 2 y", active));
}

TEST(SpoolFormatsTest, RewritingAnActiveLineKeepsEverythingButTheNumbers)
{
    // Only the low and high fields change; blanks, tabs, the flag and trailing words stay as they
    // were, 2 becomes 00000002 and 123456789 keeps all nine digits.
    EXPECT_EQ(RewriteActiveLine("comp.mail.uupc COMPMAIL 00000001 00000005 y", 1, 6),
              "comp.mail.uupc COMPMAIL 00000001 00000006 y");
    EXPECT_EQ(RewriteActiveLine("alt.x  BASE\t1 99   m  extra", 2, 123456789),
              "alt.x  BASE\t00000002 123456789   m  extra");
}

TEST(SpoolFormatsTest, IndexLines)
{
    TIndexLine index;
    // Only the offset and the number are required, and the offset may need more than 32 bits, as
    // 123456789012 shows.
    ASSERT_TRUE(ParseIndexLine("00000261 00000002 1796900400  Re: something", index));
    EXPECT_EQ(index.offset, 261);
    EXPECT_EQ(index.number, 2);
    ASSERT_TRUE(ParseIndexLine("123456789012 7", index));
    EXPECT_EQ(index.offset, 123456789012);
    for (const char* bad : {"", "nonsense", "12", "-1 2 3", "1x 2 3"})
        EXPECT_FALSE(ParseIndexLine(bad, index)) << bad;

    // CR and LF in the subject become blanks so the entry stays one line, and two blanks separate
    // the time from the subject.
    EXPECT_EQ(FormatIndexLine(251, 2, 1796990400, "Second\r\narticle"),
              "00000251 00000002 1796990400  Second  article\n");
    EXPECT_EQ(FormatIndexLine(0, 1, 5, ""), "00000000 00000001 00000005  \n");
}

TEST(SpoolFormatsTest, HistoryLinesNameEachCopyFollowedByTwoBlanks)
{
    // Every group and number pair is followed by two blanks, the last pair too.
    EXPECT_EQ(FormatHistoryLine("<a@b>", 1796990400, {{"comp.test", 2}, {"Demo.local", 123456789}}),
              "<a@b> 1796990400 comp.test 00000002  Demo.local 123456789  \n");
}

TEST(SpoolFormatsTest, ReadRecordLinesAreSplitAtFortyCharactersAndJoinedAgain)
{
    std::string numbers;
    // Twenty numbers from 1000 to 1019, each five characters counting its blank.
    for (int n = 1000; n < 1020; ++n)
        numbers += std::to_string(n) + " ";
    const std::string written = FormatReadRecordLine("Comp.Mail.UUPC", numbers);
    // The group name is written in lower case; the second line holds eight numbers of five
    // characters, 40 in all, and each full line ends with a backslash, a blank and CRLF, while the
    // last line has no trailing blank.
    EXPECT_EQ(written, "comp.mail.uupc 1000 1001 1002 1003 1004 1005 1006 1007 \\ \r\n"
                       "1008 1009 1010 1011 1012 1013 1014 1015 \\ \r\n"
                       "1016 1017 1018 1019\r\n");

    const std::string record = written + "rec.humor \r\nalt.empty\r\n";
    const std::vector<std::string> lines = JoinReadRecordLines(record);
    ASSERT_EQ(lines.size(), 3u);
    // Joining drops the continuation marks and the final blank, giving back one line per group.
    EXPECT_EQ(lines[0], "comp.mail.uupc " + numbers.substr(0, numbers.size() - 1));
    // A group followed only by a blank comes back as the bare name.
    EXPECT_EQ(lines[1], "rec.humor");
    EXPECT_EQ(lines[2], "alt.empty");

    // An empty number list still writes the group name followed by one blank.
    EXPECT_EQ(FormatReadRecordLine("rec.humor", " "), "rec.humor \r\n");
    EXPECT_EQ(FormatReadRecordLine("rec.humor", " 1 2 "), "rec.humor 1 2\r\n");
    // Words that are no numbers are not written: one ending in a backslash
    // would join the next line.
    EXPECT_EQ(FormatReadRecordLine("a", " 1 x\\ 2\\ 3 "), "a 1 3\r\n");
}

TEST(SpoolFormatsTest, DamagedReadRecords)
{
    // A continuation at the end of the file ends the last line; blanks after
    // the backslash do not matter.
    const std::vector<std::string> lines = JoinReadRecordLines("a 1 \\  \r\n2\\\n\\\n");
    // The lone backslash lines at the end add nothing and produce no extra line.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "a 1 2");
    EXPECT_TRUE(JoinReadRecordLines("").empty());
    // Only lines ended by a newline count; a trailing fragment without one is dropped.
    EXPECT_EQ(CompleteLines("a\nb\r\nc").size(), 2u);
    EXPECT_TRUE(CompleteLines("partial").empty());

    const std::unordered_set<int64_t> numbers = ReadNumbers(" 1 x 3 -4 0005 ");
    // Words that are not non-negative numbers are skipped, and leading zeros are accepted, so 0005
    // reads as 5.
    EXPECT_EQ(numbers, (std::unordered_set<int64_t>{1, 3, 5}));
}

} // namespace
