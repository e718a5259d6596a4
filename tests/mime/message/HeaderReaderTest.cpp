/*
 * Tests how a message header is parsed into named fields, and how Content-Type,
 * Content-Disposition, charset and Date fields yield derived values. Each message text is written
 * into a temporary directory and read back with ReadSingle. Tables of cases drive two
 * parameterised suites, and separate tests cover transfer encoding, code pages, headers in a DOS
 * code page and the date in a fixed time zone.
 */
#include "MessageTestSupport.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

struct THeaderCase
{
    const char* what;
    std::string text;
    // Expected values by field name; an empty string is what HeaderValue gives for a field that
    // was not stored.
    std::vector<std::pair<const char*, std::string>> fields;
};

// 'X-Long: ' plus these 245 bytes fill exactly 253 bytes, the size of one piece when a long line
// is cut. Likewise 'Subject: ' is 9 bytes, so 244 x's fit in the first piece, and the other 56
// form a line that is not a field.
const std::string Long245(245, 'L');

// 'Subject : a' stores no Subject, because the blank makes the name differ. Only the first
// Resent-From is kept, whereas other fields keep the last. A line holding only blanks and tabs
// ends the header, so the To after it is not stored.
const THeaderCase HeaderCases[] = {
    {"a blank before the colon is another name",
     "Subject : a\r\nFrom: x\r\n\r\nbody",
     {{"Subject", ""}, {"From", "x"}}},
    {"names ignore letter case",
     "SUBJECT: A\r\nmessage-id: <1@x>\r\n\r\n",
     {{"Subject", "A"}, {"Message-ID", "<1@x>"}}},
    {"names match in full", "Subjects: x\r\nX-Subject: y\r\n\r\n", {{"Subject", ""}}},
    {"the last of a field wins", "Subject: one\r\nSubject: two\r\n\r\n", {{"Subject", "two"}}},
    {"the first Resent-From wins",
     "Resent-From: one\r\nResent-From: two\r\n\r\n",
     {{"Resent-From", "one"}}},
    {"continuation lines join with one blank",
     "Subject: a\r\n\tb\r\n   c  \r\nTo: d\r\n\r\n",
     {{"Subject", "a b c"}, {"To", "d"}}},
    {"a run of colons splits, values are trimmed",
     "To:::  x  \r\nCC:\t y\r\n\r\n",
     {{"To", "x"}, {"CC", "y"}}},
    {"bare line feeds",
     "Subject: a\n\tb\nTo: c\n\nCC: body",
     {{"Subject", "a b"}, {"To", "c"}, {"CC", ""}}},
    {"a line of blanks ends the header", "Subject: a\r\n \t \r\nTo: b\r\n", {{"To", ""}}},
    {"a line cut into pieces: the rest is a line of its own",
     "Subject: " + std::string(300, 'x') + "\r\nTo: t\r\n\r\n",
     {{"Subject", std::string(253 - 9, 'x')}, {"To", "t"}}},
    {"the line end of a line as long as a piece is no blank line",
     "X-Long: " + Long245 + "\r\nSubject: after\r\n\r\n",
     {{"Subject", "after"}}},
    {"a file ending inside the header", "Subject: cut", {{"Subject", "cut"}}},
};

// Gives each parameterised case its own temporary directory.
class HeaderReader : public ::testing::TestWithParam<THeaderCase>
{
protected:
    TTempDir dir;
};

TEST_P(HeaderReader, StoresTheFieldsOfTheTable)
{
    const THeaderCase& c = GetParam();
    auto message = ReadSingle(dir, c.text);
    for (const auto& [name, value] : c.fields)
        EXPECT_EQ(S(message->HeaderValue(name)), value) << c.what << ": " << name;
}

INSTANTIATE_TEST_SUITE_P(Cases, HeaderReader, ::testing::ValuesIn(HeaderCases));

struct TContentCase
{
    std::string header;
    std::string contentType; // GetContentType
    std::string mediaType;
    std::string subtype;
    std::string charset;
    std::string fileName;
    // 0 when absent or unrecognised, 1 for inline, 2 for attachment, as the rows expect.
    int disposition;
};

// Without Content-Type the full type defaults to Text/Plain while MediaType and Subtype stay
// empty; a bare 'text' fills them as Text and Plain. Parameters tolerate a leading ';', empty
// entries, a comment, blanks around '=' and any letter case. The file name keeps only what follows
// the last '\', '/' or ':'.
const TContentCase ContentCases[] = {
    {"", "Text/Plain", "", "", "", "", 0},
    {"Content-Type: text", "Text/Plain", "Text", "Plain", "", "", 0},
    {"Content-Type: text/html; charset=\"ISO-8859-2\"; format=flowed", "text/html", "text", "html",
     "ISO-8859-2", "", 0},
    {"Content-Type: ;multipart/mixed (comment); boundary=x", "multipart/mixed", "multipart",
     "mixed", "", "", 0},
    {"Content-Type: image/gif;;; CHARSET = us-ascii ;", "image/gif", "image", "gif", "us-ascii", "",
     0},
    {"Content-Disposition: Attachment; filename=\"C:\\dir/sub\\x.txt\"", "Text/Plain", "", "", "",
     "x.txt", 2},
    {"Content-Disposition: inline;filename=a:b", "Text/Plain", "", "", "", "b", 1},
    {"Content-Disposition: form-data", "Text/Plain", "", "", "", "", 0},
};

class ContentFields : public ::testing::TestWithParam<TContentCase>
{
protected:
    TTempDir dir;
};

TEST_P(ContentFields, AreSplitIntoTheirParts)
{
    const TContentCase& c = GetParam();
    // A Subject line comes first, and the last check shows that the field under test did not
    // disturb it.
    auto message = ReadSingle(dir, "Subject: s\r\n" + c.header + "\r\n\r\nbody");
    EXPECT_EQ(S(message->GetContentType()), c.contentType);
    EXPECT_EQ(S(message->MediaType()), c.mediaType);
    EXPECT_EQ(S(message->Subtype()), c.subtype);
    EXPECT_EQ(S(message->Charset()), c.charset);
    EXPECT_EQ(S(message->GetFileName()), c.fileName);
    EXPECT_EQ(message->Disposition(), c.disposition);
    EXPECT_EQ(S(message->Subject()), "s");
}

INSTANTIATE_TEST_SUITE_P(Cases, ContentFields, ::testing::ValuesIn(ContentCases));

TEST(ContentFields, EncodingDescriptionAndCodePage)
{
    TTempDir dir;
    // The values carry surrounding blanks and quotes that must be trimmed.
    auto message = ReadSingle(dir, "Content-Transfer-Encoding:  quoted-printable \r\n"
                                   "Content-Description: \"A picture\" \r\n"
                                   "Content-Type: text/plain; charset=iso-8859-2\r\n\r\n");
    EXPECT_TRUE(message->IsQuotedPrintable());
    EXPECT_EQ(S(message->TransferEncoding()), "quoted-printable");
    EXPECT_EQ(S(message->Description()), "A picture");
    // The charset iso-8859-2 is expected to give code page 1250, and a charset in Content-Type
    // means the headers are not taken as DOS code page text.
    EXPECT_EQ(message->CodePage(), 1250);
    EXPECT_FALSE(message->DosCodePageHeaders());

    // Without any charset the code page is unknown.
    EXPECT_EQ(ReadSingle(dir, "Subject: x\r\n\r\n")->CodePage(), -1);
}

TEST(DerivedValues, DosCodePageHeadersAreConvertedWhenNothingElseNamesACharset)
{
    TTempDir dir;
    // X-Charset names a DOS code page and no Content-Type gives a charset, so Subject and the
    // sender's display name are converted from code page 850.
    auto dos =
        ReadSingle(dir, "X-Charset: cp850\r\nSubject: gr\x81n\r\nFrom: M\x81ller <m@x>\r\n\r\n");
    EXPECT_TRUE(dos->DosCodePageHeaders());
    EXPECT_EQ(dos->CodePage(), 850);
    EXPECT_EQ(S(dos->Subject()), "gr\xfcn");
    EXPECT_EQ(S(dos->SenderDisplay()), "M\xfcller");

    // With a Content-Type line the same X-Charset is ignored, whatever its letter case, and the
    // Subject bytes stay as they were.
    auto mime =
        ReadSingle(dir, "X-Charset: CP850\r\nContent-Type: text/plain\r\nSubject: gr\x81n\r\n\r\n");
    EXPECT_FALSE(mime->DosCodePageHeaders());
    EXPECT_EQ(S(mime->Subject()), "gr\x81n");
}

TEST(DerivedValues, TheDateIsReadAsUniversalTime)
{
    // Sets local time to a zone five hours from UTC, so a date read as local time would not match.
    const TScopedZone zone("EST5EDT");
    TTempDir dir;
    auto message = ReadSingle(dir, "Date: Mon, 12 Jan 1998 10:20:30 +0100\r\n\r\n");
    EXPECT_EQ(message->Date(), TTime(884596830)); // 09:20:30 UTC
    // DateText must equal the formatting of the same instant by FormatDateTime.
    EXPECT_EQ(S(message->DateText()), S(FormatDateTime(884596830)));

    auto unreadable = ReadSingle(dir, "Date: sometime soon\r\n\r\n");
    // A date that cannot be parsed gives 0 and an empty text.
    EXPECT_EQ(unreadable->Date(), 0);
    EXPECT_EQ(S(unreadable->DateText()), "");
}

} // namespace
