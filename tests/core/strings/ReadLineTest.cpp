/*
 * Checks ReadLine against ReferenceLines, which applies its rule one character at a time. A piece
 * ends after 253 characters or at a line feed, and a line feed always comes back as CR LF. Random
 * texts go through TChunkedBuf with several get-area sizes and through istringstream, so the
 * pieces must not depend on how the stream buffers its bytes. A megabyte line checks the cut into
 * pieces and an embedded NUL.
 */
#include "core/strings/String.h"

#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Hands out its text in get areas of at most chunk bytes; with chunk 0 it
// keeps no get area at all and delivers one character per call.
class TChunkedBuf : public std::streambuf
{
public:
    TChunkedBuf(std::string text, size_t chunk) : text(std::move(text)), chunk(chunk) {}

protected:
    // With chunk 0 underflow only peeks, without setting a get area, so every read goes through
    // uflow. Otherwise it exposes the next n bytes: 10 bytes with chunk 7 give areas of 7, then 3.
    int_type underflow() override
    {
        if (next >= text.size())
            return traits_type::eof();
        if (chunk == 0)
            return traits_type::to_int_type(text[next]);
        const size_t n = std::min(chunk, text.size() - next);
        setg(text.data() + next, text.data() + next, text.data() + next + n);
        next += n;
        return traits_type::to_int_type(*gptr());
    }
    int_type uflow() override
    {
        if (chunk != 0)
            return std::streambuf::uflow();
        return next < text.size() ? traits_type::to_int_type(text[next++]) : traits_type::eof();
    }

private:
    std::string text;
    size_t chunk;
    // Index of the first byte not yet handed out.
    size_t next = 0;
};

// The line reader as its rule reads, one character at a time.
std::vector<std::string> ReferenceLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t i = 0;
    while (i < text.size()) {
        std::string line;
        // The limit counts characters before the line end; a line feed right after 253 characters
        // still joins that piece, giving 255.
        while (line.size() < 253 && i < text.size() && text[i] != '\n')
            line += text[i++];
        if (i < text.size() && text[i] == '\n') {
            // An existing CR is not doubled: both "a\n" and "a\r\n" give "a\r\n".
            if (line.empty() || line.back() != '\r')
                line += '\r';
            line += '\n';
            ++i;
        }
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> ReadAllLines(std::istream& in)
{
    std::vector<std::string> lines;
    String line;
    while (ReadLine(in, line))
        lines.emplace_back(line.CStr(), line.Length());
    // The loop must end only because input ran out, not because of a failure midway.
    EXPECT_TRUE(in.eof());
    return lines;
}

std::string RandomText(std::mt19937& random)
{
    // The 250-byte piece builds lines near the 253 limit, and the NUL checks that every byte value
    // passes.
    static const std::vector<std::string> pieces = {
        "a", "xyz", "\r", "\n", "\r\n", std::string(1, '\0'), std::string(250, 'L')};
    std::string text;
    const size_t count = random() % 40;
    for (size_t i = 0; i < count; ++i)
        text += pieces[random() % pieces.size()];
    return text;
}

} // namespace

TEST(ReadLine, AnyBufferShapeGivesTheSamePiecesAsTheRule)
{
    std::mt19937 random(4);
    for (int round = 0; round < 300; ++round) {
        const std::string text = RandomText(random);
        const std::vector<std::string> expected = ReferenceLines(text);
        // Chunk 0 gives one character per call; sizes 1 and 2 split CR LF across get areas.
        for (size_t chunk : {0, 1, 2, 7, 300}) {
            TChunkedBuf buffer(text, chunk);
            std::istream in(&buffer);
            EXPECT_EQ(ReadAllLines(in), expected) << "chunk " << chunk;
        }
        std::istringstream in(text);
        EXPECT_EQ(ReadAllLines(in), expected);
    }
}

TEST(ReadLine, AMegabyteLineComesInPiecesWithoutLineEnd)
{
    std::string text(1 << 20, 'q');
    text[1000] = '\0';
    std::istringstream in(text);
    const std::vector<std::string> lines = ReadAllLines(in);
    // Ceiling division: 1048576 bytes give 4145 pieces, the last holding 144 bytes.
    ASSERT_EQ(lines.size(), (text.size() + 252) / 253);
    // Byte 1000 falls in piece 3, at offset 1000-759=241.
    EXPECT_EQ(lines[3][1000 - 3 * 253], '\0');
    EXPECT_EQ(lines.back().size(), text.size() % 253);
}
