/*
 * Tests the quoted-printable codec. NeedsQuoting decides which bytes go out as "=XX".
 * EncodeQuotedPrintable quotes bytes and breaks lines at a limit with soft "=" breaks, and its
 * string form, stream form and the incremental TQuotedPrintableEncoder with a sink callback all
 * give the same text. DecodeQuotedPrintable undoes escapes and soft breaks, drops white space
 * before a line end and keeps malformed escapes as written.
 */
#include "mime/codecs/QuotedPrintable.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

std::string S(const SubString& s)
{
    return std::string(s.Text(), s.Length());
}

// 76 is the limit used when a case names none.
std::string Encode(const std::string& text, unsigned limit = 76)
{
    return S(
        EncodeQuotedPrintable(SubString(text.data(), static_cast<unsigned>(text.size())), limit));
}

std::string Decode(const std::string& text)
{
    return S(DecodeQuotedPrintable(SubString(text.data(), static_cast<unsigned>(text.size()))));
}

} // namespace

TEST(QuotedPrintable, NeedsQuotingForEverythingButPlainCharacters)
{
    std::string plain;
    // Collects every byte that may stay as it is. Besides printable ASCII this includes tab, LF
    // and CR, but not "=", "[", "]", "~" and the other listed omissions, nor any byte from 127 up.
    for (int c = 0; c < 256; ++c) {
        if (!NeedsQuoting(static_cast<unsigned char>(c)))
            plain += static_cast<char>(c);
    }
    EXPECT_EQ(plain, "\t\n\r !\"#$%&'()*+,-./0123456789:;<>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ_"
                     "abcdefghijklmnopqrstuvwxyz");
}

TEST(QuotedPrintable, EncodingQuotesAndBreaksLines)
{
    const struct
    {
        std::string text;
        unsigned limit;
        std::string encoded;
    } cases[] = {
        {"plain text\r\n", 76, "plain text\r\n"},
        {"a=b\xE9", 76, "a=3Db=E9"},
        {"[x]~", 76, "=5Bx=5D=7E"},
        {"trailing \r\nnext", 76, "trailing=20\nnext"},
        {"tab\t\nnext", 76, "tab=09\nnext"},
        {"space \n\nkept", 76, "space=20\n\nkept"}, // the blank line after stays
        {"end ", 76, "end "},
        {"abcdefghij", 4, "abcd=\nefgh=\nij"},
        {"ab\xE9\xE9", 4, "ab=\n=E9=\n=E9"},
        {"abcdefghij", 500, "abcdefghij"},
        {std::string(80, 'x'), 100, std::string(78, 'x') + "=\nxx"},
        {"", 76, ""},
    };
    // White space before a line end is quoted, and that line then ends in a bare LF. At the end of
    // the text it stays as it is. With limit 4, "ab" plus "=E9" would take 5 characters, so the
    // break comes first. A limit of 100 still breaks 80 characters after 78, while 500 leaves 10
    // characters whole.
    for (const auto& c : cases)
        EXPECT_EQ(Encode(c.text, c.limit), c.encoded) << c.text;
}

TEST(QuotedPrintable, StreamFormAndPiecesGiveTheSameText)
{
    const std::string text = "Gr\xFC\xDF"
                             "e \r\nan alle" +
                             std::string(100, '=') + "\n";
    std::ostringstream out;
    EncodeQuotedPrintable(text.data(), text.size(), 76, out);
    EXPECT_EQ(out.str(), Encode(text));

    std::string pieces;
    // The encoder takes the limit and a sink that receives each chunk of output. It is fed one
    // byte at a time, and Finish is called after the last byte, before the collected pieces are
    // compared with the stream form.
    TQuotedPrintableEncoder encoder(
        76, [&pieces](const char* bytes, size_t count) { pieces.append(bytes, count); });
    for (char c : text)
        encoder.Encode(&c, 1);
    encoder.Finish();
    EXPECT_EQ(pieces, out.str());
}

TEST(QuotedPrintable, DecodingFollowsTheLineRules)
{
    const struct
    {
        std::string encoded;
        std::string decoded;
    } cases[] = {
        {"a=3Db", "a=b"},
        {"a=3db", "a=b"},
        {"caf=E9", "caf\xE9"},
        {"soft=\r\nbreak", "softbreak"},
        {"soft=\nbreak", "softbreak"},
        {"soft=  \t\r\nbreak", "softbreak"},
        {"trailing  \t\r\nnext", "trailing\r\nnext"},
        {"inner  space", "inner  space"},
        {"end  ", "end  "},
        {"=G1 =4 = x =", "=G1 =4 = x ="},
        {"100%=", "100%="},
        {"=\r", ""},
        {"=0A=0D", "\n\r"},
        {std::string("nul\0=00", 7), std::string("nul\0\0", 5)},
    };
    // Trailing white space is dropped before a line end but kept at the end of the text. A "="
    // followed only by white space and a line end, or by a final CR, is a soft break. Escapes that
    // are not two hex digits stay literal, in upper or lower case alike.
    for (const auto& c : cases)
        EXPECT_EQ(Decode(c.encoded), c.decoded) << c.encoded;
}

TEST(QuotedPrintable, EncodingRoundTripsEveryByte)
{
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    // Quoted trailing white space ends its line in a bare LF.
    bytes += "line \nend\t";
    // Every byte value must survive encoding at a tight, a middle and the default limit. The LF in
    // the appended text lets the bare-LF line end decode back to the original.
    for (unsigned limit : {4u, 20u, 76u})
        EXPECT_EQ(Decode(Encode(bytes, limit)), bytes) << limit;
}
