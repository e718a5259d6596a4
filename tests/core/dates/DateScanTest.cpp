/*
 * Tests date scanning and parsing: ScanDate fills a std::tm from text by following a code string
 * of field letters and returns how many fields it accepted, while ParseUtcDate, ParseDate and
 * ParseUserDate turn text into a TTime read as UTC, as local time or in the user's short date
 * order. Every test runs inside DateTest, so the zone starts as EST5EDT and the locale formats are
 * restored afterwards. Several tests pass text in buffers without a terminating NUL, so the
 * scanner has only the given length to stop at.
 */
#include "DateTestFixture.h"
#include "core/strings/String.h"
#include "support/TRecordingPrompter.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace {

// One table row: the text, the code letters, the field count ScanDate must return and, when set,
// the expected tm as Show prints it.
struct TScanCase
{
    const char* text;
    const char* code;
    int count;
    const char* tm; // nullptr: not compared
};

// The text in a buffer of exactly its length, without a terminating NUL.
int ScanUnterminated(const std::string& text, const char* code, std::tm& tm)
{
    // At least one byte is allocated so empty text still gets a buffer, and the buffer ends
    // exactly where the text does, so a read past the length leaves the allocation.
    std::unique_ptr<char[]> copy(new char[text.size() ? text.size() : 1]);
    std::memcpy(copy.get(), text.data(), text.size());
    // The SubString carries the length, which is the only end the scanner has here.
    return ScanDate(SubString(copy.get(), static_cast<unsigned>(text.size())), code, tm);
}

} // namespace

TEST_F(DateTest, ScanDateReadsTheFieldsOfTheCode)
{
    // The counts show the rules: a weekday is not counted, a zone is counted even when unknown,
    // and a field that fails ends the scan, e.g. hour 24 stops "12 Jan 1998 24:00" at 3. Offsets
    // are folded into the clock: 23:30 at -0500 becomes 04:30 the next day. Two-digit years 98 and
    // 05 become 1998 and 2005, 1969 is refused, and an impossible day such as 31 Feb or 29 Feb
    // 1900, or a weekday without its comma, makes the count 0.
    const TScanCase cases[] = {
        {"Mon, 12 Jan 1998 10:20:30 +0100", "wdMyhmsz", 7, "1998-01-12 09:20:30"},
        {"Tue, 3 Feb 1998 23:30:00 -0500", "wdMyhmsz", 7, "1998-02-04 04:30:00"},
        {"12 Jan 1998 10:20:30 EST", "wdMyhmsz", 7, "1998-01-12 15:20:30"},
        {"12 Jan 1998 10:20:30 MET", "wdMyhmsz", 7, "1998-01-12 10:20:30"},
        {"12 jan 1998 10:20:30 est", "wdMyhmsz", 6, "1998-01-12 10:20:30"},
        {"Wednesday, 7 October 2020 8:05", "wdMyhmsz", 5, "2020-10-07 08:05:00"},
        {"12 Jan 98 10:20 GMT", "wdMyhmsz", 5, "1998-01-12 10:20:00"},
        {"12 Jan 05 10:20 GMT", "wdMyhmsz", 5, "2005-01-12 10:20:00"},
        {"12 Jan 1969 10:20", "dMyhms", 2, "1900-01-12 00:00:00"},
        {"1 Jan 2040", "dMy", 3, "2040-01-01 00:00:00"},
        {"  29 Feb 2000", "dMy", 3, "2000-02-29 00:00:00"},
        {"31 Feb 1998", "dMy", 0, nullptr},
        {"29 Feb 1900", "dMy", 0, nullptr},
        {"29 Feb 2100", "dMy", 0, nullptr},
        {"Mon 12 Jan 1998", "wdMyhmsz", 0, nullptr},
        {"0 Jan 1998", "dMy", 0, nullptr},
        {"12/31/99 23:59:59", "Mdyhms", 6, "1999-12-31 23:59:59"},
        {"1998-01-12 7.05", "yMdhms", 5, "1998-01-12 07:05:00"},
        {"12 13 1998", "dMy", 1, "1900-01-12 00:00:00"},
        {"12 Jan 1998 24:00", "dMyhm", 3, "1998-01-12 00:00:00"},
        // An unknown month name ends the scan without the final check.
        {"12 Foo 1998", "dMy", 1, "1900-01-12 00:00:00"},
        {"", "dMy", 0, nullptr},
    };
    for (const TScanCase& c : cases) {
        SCOPED_TRACE(c.text);
        std::tm tm{};
        // ScanDate is given the C string here; every text in the table is NUL-terminated.
        EXPECT_EQ(ScanDate(c.text, c.code, tm), c.count);
        if (c.tm) {
            EXPECT_EQ(Show(tm), c.tm);
        }
    }
}

TEST_F(DateTest, ScanDateReportsAnUnknownCodeLetterAndGoesOn)
{
    // Captures the message boxes ScanDate raises, so the warning for the unknown letter X can be
    // checked.
    TRecordingPrompter prompter;
    std::tm tm{};
    // X is reported and skipped, so d, M and y are still read and counted: 3.
    EXPECT_EQ(ScanDate("12 Jan 1998", "dXMy", tm), 3);
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, "Bad Date scan code");
    EXPECT_EQ(prompter.boxes[0].caption, "Vormel Warning");
}

TEST_F(DateTest, ParsedMailDatesAreTheSameMomentInEveryZone)
{
    // Zones with summer time, without it and with a half-hour offset, so the result must not
    // depend on the process's zone.
    for (const char* tz : {"EST5EDT", "Europe/Berlin", "GMT0", "PST8", "Australia/Lord_Howe"}) {
        SCOPED_TRACE(tz);
        const TScopedZone zone(tz);
        EXPECT_EQ(ParseUtcDate("Mon, 12 Jan 1998 10:20:30 +0100", "wdMyhmsz"), Jan12At0920Utc);
        // Without a zone, or with one the table does not know: UTC.
        EXPECT_EQ(ParseUtcDate("12 Jan 1998 09:20:30", "wdMyhmsz"), Jan12At0920Utc);
        EXPECT_EQ(ParseUtcDate("12 Jan 1998 09:20:30 MET", "wdMyhmsz"), Jan12At0920Utc);
        // Only a day and a month: too few fields, so the result is 0 rather than a partial date.
        EXPECT_EQ(ParseUtcDate("12 Jan", "wdMyhmsz"), 0);
    }
}

TEST_F(DateTest, ParseDateReadsTheClockAsLocalTime)
{
    {
        const TScopedZone zone("GMT0");
        // In GMT0 local time equals UTC, so the parse matches the UTC constant.
        EXPECT_EQ(ParseDate("12 Jan 1998 10:20:30", "dMyhms"), Jan12At1020Utc);
        // 2040 is inside the accepted years, as the scan table also shows for 1 Jan 2040.
        EXPECT_EQ(ParseDate("12 Jan 2040", "dMy"), 2209939200);
    }
    // Winter time in January: five hours behind UTC, not four.
    EXPECT_EQ(ParseDate("12 Jan 1998 10:20:30", "dMyhms"), Jan12At1020Utc + 5 * 3600);
    // July falls in summer time, four hours behind UTC, so 10:20:30 local is 14:20:30 UTC.
    EXPECT_EQ(ParseDate("12 Jul 1998 10:20:30", "dMyhms"), 900253230); // 14:20:30 UTC
    EXPECT_EQ(ParseDate("12 Jan", "dMyhms"), 0);
    EXPECT_EQ(ParseDate("31 Feb 1998", "dMy"), 0);
    // An empty SubString gives 0, like any text with too few fields.
    EXPECT_EQ(ParseDate(SubString(), "dMy"), 0);
}

TEST_F(DateTest, ParseUserDateFollowsTheShortDateOrder)
{
    const TScopedZone zone("GMT0");
    // The first two texts use colons although the time separator is set to a dot below, so reading
    // does not require that separator.
    const std::pair<const char*, const char*> cases[] = {
        {"M/d/yy", "1/12/98 10:20:30"},
        {"yyyy-MM-dd", "1998-01-12 10:20:30"},
        {"dd-mm-yyyy", "12-01-1998 10.20.30"},
    };
    for (const auto& [shortDate, text] : cases) {
        SCOPED_TRACE(shortDate);
        SetLocaleFormats(BuildLocaleFormats(".", shortDate));
        // Only the field order differs between the rows, so all three must give the same instant.
        EXPECT_EQ(ParseUserDate(text), Jan12At1020Utc);
    }
}

TEST_F(DateTest, ScanDateRespectsTheLengthOfTheText)
{
    const std::string full = "Mon, 12 Jan 1998 10:20:30 +0100";
    // Every prefix, including the empty one, is scanned; the result is not checked, only that each
    // cut-off text can be scanned.
    for (size_t n = 0; n <= full.size(); ++n) {
        std::tm tm{};
        ScanUnterminated(full.substr(0, n), "wdMyhmsz", tm);
    }
    std::tm tm{};
    // The year ends at the buffer's end: 19 is read as a two-digit year, giving 2019 (tm_year
    // 119), with no digits from beyond.
    EXPECT_EQ(ScanUnterminated("12 Jan 19", "dMy", tm), 3);
    EXPECT_EQ(tm.tm_year, 119);
}

TEST_F(DateTest, ScanDateSurvivesHostileText)
{
    TRecordingPrompter prompter;
    // Includes repeated letters and the unknown letter Q, whose warnings the prompter collects.
    const char* codes[] = {"wdMyhmsz", "Mdyhms", "yMdhms", "zzzz", "wwMMyy", "dQ"};
    std::vector<std::string> texts = {
        std::string(65534, ' '),
        std::string(65534, '9'),
        std::string(65534, 'A'),
        "12 Jan 1998 " + std::string(60000, '-'),
        "12 Jan 1998 10:20:30 -" + std::string(60000, '0'),
    };
    // A fixed seed, so every run builds the same 3000 texts.
    uint32_t seed = 12345;
    for (int i = 0; i < 3000; ++i) {
        seed = seed * 1103515245 + 12345;
        // The length comes from the top six bits: 0 to 63 characters.
        std::string text(seed >> 26, '\0');
        for (char& c : text) {
            seed = seed * 1103515245 + 12345;
            // Mostly characters a date is made of, so that scans get far.
            const char* alphabet = "0123456789 ,:+-JanFebMarDecGMTEST";
            // One character in four is an arbitrary byte, NUL and bytes above 127 included; the
            // rest come from the alphabet.
            c = (seed >> 24) % 4 == 0 ? static_cast<char>(seed >> 16)
                                      : alphabet[(seed >> 16) % std::strlen(alphabet)];
        }
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        for (const char* code : codes) {
            std::tm tm{};
            const int count = ScanUnterminated(text, code, tm);
            EXPECT_GE(count, 0);
            // No code here has more than 8 letters, so the count must stay within 0 to 8.
            EXPECT_LE(count, 8);
        }
    }
    // The dashes after the date stop the scan at 3, however long they run.
    EXPECT_EQ(ScanUnterminated(texts[3], "dMyhms", *std::make_unique<std::tm>()), 3);
}

TEST_F(DateTest, ReadsTheDateHeadersOfRealWorldMail)
{
    // Without the variable the relative path is taken from the current directory.
    const char* source = std::getenv("VORMEL_SOURCE_DIR");
    const std::filesystem::path data =
        std::filesystem::path(source ? source : ".") / "../shared/testdata/realworld";
    // The data is optional, so its absence skips the test instead of failing it.
    if (!std::filesystem::is_directory(data))
        GTEST_SKIP() << "no real-world mail at " << data;
    int headers = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::string line;
        while (std::getline(in, line)) {
            // Only lines beginning exactly with "Date: " are read; folded continuation lines are
            // not joined.
            if (line.compare(0, 6, "Date: ") != 0)
                continue;
            SCOPED_TRACE(entry.path().filename().string() + ": " + line);
            std::tm tm{};
            // A zone in lower case is not read; every other field is.
            EXPECT_GE(ScanUnterminated(line.substr(6), "wdMyhmsz", tm), 6);
            ++headers;
        }
    }
    // A directory that exists but holds no Date header would otherwise pass without checking
    // anything.
    EXPECT_GT(headers, 0);
}
