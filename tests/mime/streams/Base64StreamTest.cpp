/*
 * Checks base64streambuf as read through imsgstream over a TBase64Entity, whose encoded text sits
 * in a range of a file. The tests cover the decoded bytes and length estimates, where padding and
 * stray characters end the data, seeks forward and backward, and TPartEntity windows over the
 * decoded bytes.
 */
#include "TestEntities.h"
#include "mime/codecs/Base64.h"
#include "mime/streams/base64streambuf.h"
#include "mime/streams/ihstream.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <sstream>
#include <string>

namespace {

// A base64 body: its bytes in a file, read decoded.
class TBase64Entity : public TTestEntity
{
public:
    // The range start to end in the file holds the encoded text. NewStreamBuf stacks a
    // base64streambuf on the file range's stream buffer, so reads deliver decoded bytes.
    TBase64Entity(const std::string& path, Position start, Position end)
        : TTestEntity(start, end), encoded(path, start, end)
    {
    }
    std::unique_ptr<substreambuf> NewStreamBuf() override
    {
        return std::make_unique<base64streambuf>(encoded.NewStreamBuf());
    }

private:
    TFileEntity encoded;
};

std::string ReadAll(std::istream& in)
{
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string RandomBytes(std::mt19937& random, size_t n)
{
    std::string bytes;
    for (size_t i = 0; i < n; ++i)
        bytes += static_cast<char>(random());
    return bytes;
}

std::string Encoded(const std::string& bytes)
{
    std::ostringstream out;
    EncodeBase64(bytes.data(), bytes.size(), out);
    return out.str();
}

// The encoded text between other lines of a file, and the body over it.
std::unique_ptr<TBase64Entity> Body(const TTempDir& dir, const std::string& text)
{
    const std::string path = dir / "body";
    WriteFile(path, "before\r\n" + text + "after\r\n");
    // "before\r\n" is 8 bytes long, so the range starts at 8 and ends before "after".
    return std::make_unique<TBase64Entity>(path, 8, 8 + text.size());
}

} // namespace

TEST(Base64Stream, DeliversTheDecodedBytesInPortions)
{
    TTempDir dir;
    std::mt19937 random(5);
    for (size_t size : {0u, 1u, 2u, 3u, 383u, 384u, 385u, 5000u}) {
        const std::string bytes = RandomBytes(random, size);
        const std::string text = Encoded(bytes);
        const auto body = Body(dir, text);
        imsgstream in(*body);
        // The length is an estimate of three quarters of the encoded size, line ends included, not
        // the exact decoded count.
        EXPECT_EQ(in.GetLength(), ihstream::Position(text.size() * 3 / 4)) << size;
        EXPECT_EQ(ReadAll(in), bytes) << size;

        imsgstream whole(*body);
        size_t count = 0;
        // Reading into memory through a fresh stream must count exactly the decoded size.
        TMemoryBlock block = ReadAllToMemory(whole, count);
        EXPECT_EQ(count, size);
    }
}

TEST(Base64Stream, PaddingEndsAPortionAndAnEmptyPortionEndsTheStream)
{
    TTempDir dir;
    const struct
    {
        const char* text;
        const char* bytes;
    } cases[] = {
        {"TWFu\r\nTWFu\r\n", "ManMan"},
        {"TWE=TWFu", "MaMan"},
        {"TQ==TWFu", "M"},
        {"TQ=\r\n=", "M"},
        {"!!\r\n", ""},
    };
    for (const auto& c : cases) {
        const auto body = Body(dir, c.text);
        imsgstream in(*body);
        EXPECT_EQ(ReadAll(in), c.bytes) << c.text;
    }
}

TEST(Base64Stream, SeeksDecodeForwardOrStartAgainAndLowerTheLength)
{
    TTempDir dir;
    std::mt19937 random(7);
    const std::string bytes = RandomBytes(random, 3000);
    const auto body = Body(dir, Encoded(bytes));
    imsgstream in(*body);
    const ihstream::Position estimate = in.GetLength();
    for (int round = 0; round < 50; ++round) {
        const size_t target = random() % (bytes.size() + 1);
        in.clear();
        in.seekg(ihstream::Position(target));
        ASSERT_EQ(in.GetPosition(), ihstream::Position(target));
        char got[10];
        in.read(got, sizeof got);
        EXPECT_EQ(std::string(got, size_t(in.gcount())), bytes.substr(target, sizeof got));
    }
    in.clear();
    // Reaching the end lets the stream correct its length: it must drop below the first estimate
    // but never below the real size.
    in.seekg(0, std::ios_base::end);
    EXPECT_EQ(in.GetPosition(), ihstream::Position(bytes.size()));
    EXPECT_LT(in.GetLength(), estimate);
    EXPECT_GE(in.GetLength(), ihstream::Position(bytes.size()));
    in.seekg(-5, std::ios_base::cur);
    EXPECT_EQ(ReadAll(in), bytes.substr(bytes.size() - 5));
}

TEST(Base64Stream, APartOfTheDecodedBytesReadsThroughIt)
{
    TTempDir dir;
    std::mt19937 random(9);
    const std::string bytes = RandomBytes(random, 2000);
    const auto body = Body(dir, Encoded(bytes));
    // Each pair is a decoded range, for example 383 to 385, read through a TPartEntity.
    for (const auto& [from, to] : {std::pair{0, 2000}, {100, 1500}, {383, 385}, {1999, 2000}}) {
        TPartEntity part(*body, from, to);
        imsgstream in(part);
        EXPECT_EQ(ReadAll(in), bytes.substr(from, to - from)) << from;
    }
}
