/*
 * Tests the base64 codec in its three forms: one group at a time, a whole buffer to text, and a
 * buffer or input stream to an output stream. Encoding pads each short group with "=" to four
 * characters. The text form has no line breaks, while the stream form writes lines of at most 72
 * characters and ends with a blank line. Decoding works in place, skips characters outside the
 * alphabet and stops at padding. Decoding state carries from one call to the next unless the reset
 * flag is set, and TBase64Decoder also resumes across calls when its output fills.
 */
#include "mime/codecs/Base64.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

std::string S(const SubString& s)
{
    return std::string(s.Text(), s.Length());
}

// DecodeBase64 overwrites the buffer with the decoded bytes and returns how many there are, so
// only that prefix of the copy is the result. The flag decides whether bits left over from the
// previous call are dropped first.
std::string Decode(std::string text, bool reset = true)
{
    const size_t n = DecodeBase64(text.data(), text.size(), reset);
    return text.substr(0, n);
}

std::string EncodeToStream(const std::string& bytes)
{
    std::ostringstream out;
    EncodeBase64(bytes.data(), bytes.size(), out);
    return out.str();
}

} // namespace

TEST(Base64, GroupsArePaddedToFourCharacters)
{
    const struct
    {
        const char* bytes;
        unsigned count;
        const char* encoded;
    } cases[] = {
        {"M", 1, "TQ=="},      {"Ma", 2, "TWE="}, {"Man", 3, "TWFu"}, {"\xFF\xFE\xFD", 3, "//79"},
        {"\0\0\0", 3, "AAAA"},
    };
    for (const auto& c : cases) {
        // No terminator is written, so the group is compared as exactly four characters.
        char out[4];
        EncodeBase64Group(reinterpret_cast<const unsigned char*>(c.bytes), c.count, out);
        EXPECT_EQ(std::string(out, 4), c.encoded) << c.encoded;
    }
}

TEST(Base64, TextFormHasNoLineBreaks)
{
    const std::string bytes(100, 'x');
    const std::string encoded = S(EncodeBase64(SubString(bytes.data(), 100)));
    // 100 bytes are 33 full groups plus one byte, which is padded to a 34th group: 34 × 4 = 136
    // characters.
    EXPECT_EQ(encoded.size(), 136u);
    EXPECT_EQ(encoded.find('\n'), std::string::npos);
    EXPECT_EQ(S(EncodeBase64("Gr\xFC\xDF"
                             "e")),
              "R3L832U=");
    EXPECT_EQ(S(EncodeBase64("")), "");
}

TEST(Base64, StreamFormWritesLinesOf72AndABlankLine)
{
    EXPECT_EQ(EncodeToStream(""), "\n");
    EXPECT_EQ(EncodeToStream("Man"), "TWFu\n\n");
    // 54 bytes are 18 groups of 72 characters, which is exactly one full line. One more byte
    // starts a second line, "AA==".
    EXPECT_EQ(EncodeToStream(std::string(54, '\0')), std::string(72, 'A') + "\n\n");
    EXPECT_EQ(EncodeToStream(std::string(55, '\0')), std::string(72, 'A') + "\nAA==\n\n");

    std::istringstream in(std::string(55, '\0'));
    std::ostringstream out;
    EncodeBase64(in, out);
    // Reading the same 55 bytes from an input stream gives the same text as the buffer form.
    EXPECT_EQ(out.str(), EncodeToStream(std::string(55, '\0')));
}

TEST(Base64, DecodingSkipsForeignCharactersAndStopsAtPadding)
{
    const struct
    {
        const char* encoded;
        const char* decoded;
    } cases[] = {
        {"TWFu", "Man"},
        {"TW\r\nFu IGlz\tIGE=\r\n", "Man is a"},
        {"TQ==", "M"},
        {"TWE=", "Ma"},
        {"TWE", "Ma"}, // a truncated group gives its complete bytes
        {"TQ", "M"},
        {"T", ""},
        {"TWFu\xC3\xA9!*TWFu", "ManMan"},
        {"TQ==TWFu", "M"}, // padding ends the pass
        {"", ""},
        {"====", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Decode(c.encoded), c.decoded) << c.encoded;
}

TEST(Base64, DecodingRoundTripsEveryByte)
{
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    // Both encoded forms decode back to all 256 byte values. The line breaks of the stream form
    // are skipped like any character outside the alphabet.
    EXPECT_EQ(Decode(EncodeToStream(bytes)), bytes);
    EXPECT_EQ(Decode(S(EncodeBase64(SubString(bytes.data(), 256)))), bytes);
}

TEST(Base64, TheSharedStateCarriesOverUnlessReset)
{
    // "TW" yields one whole byte with bits left over. Without a reset, "Fu" completes the group
    // and yields the next two bytes; a reset drops the leftover bits again.
    EXPECT_EQ(Decode("TW", true), "M");
    EXPECT_EQ(Decode("Fu", false), "an");
    EXPECT_EQ(Decode("TW", true), "M");
    EXPECT_EQ(Decode("TWFu", true), "Man");
}

TEST(Base64, PaddingDropsThePendingBitsSoThatTheNextPieceStartsClean)
{
    EXPECT_EQ(Decode("TQ==", true), "M");
    // After the padding of "TQ==", a later piece decodes from a clean group even without a reset.
    EXPECT_EQ(Decode("TWFu", false), "Man");
}

TEST(TBase64Decoder, StopsWhenTheOutputIsFull)
{
    TBase64Decoder decoder;
    const std::string text = "TWFuTWFu";
    char out[4];
    size_t consumed = 0;
    // The eight characters would give six bytes, but the output holds only four. consumed reports
    // where the input stopped, and the decoder keeps its state, so the second call yields the
    // remaining "an".
    EXPECT_EQ(decoder.Decode(text.data(), text.size(), out, 4, consumed), 4u);
    EXPECT_EQ(std::string(out, 4), "ManM");
    const size_t rest =
        decoder.Decode(text.data() + consumed, text.size() - consumed, out, 4, consumed);
    EXPECT_EQ(std::string(out, rest), "an");
}
