/*
 * Checks TPartEntity windows over a TFileEntity and over other parts. TNesting draws a random
 * message range, a part inside it and a part inside that part, and records what the innermost part
 * must deliver. Further tests check that seeks are clamped to a part and that a part cannot reach
 * past its container.
 */
#include "StreamTestSupport.h"
#include "TestEntities.h"
#include "mime/streams/ihstream.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

size_t Below(std::mt19937& random, size_t limit)
{
    // Returns a value from 0 to limit, both included.
    return random() % (limit + 1);
}

// A message in a file, a part of it and a part of that part, each range
// drawn inside its container; with what the innermost part must deliver.
struct TNesting
{
    // Each range is drawn relative to its container, so every window stays inside the one around
    // it. Escape mode and buffer size are random too.
    TNesting(const std::string& path, const std::string& file, std::mt19937& random)
    {
        const size_t start = Below(random, file.size());
        const size_t end = start + Below(random, file.size() - start);
        const bool fromLineMode = random() % 2;
        message = std::make_unique<TFileEntity>(
            path, start, end, fromLineMode ? TFolderEscape::FromLines : TFolderEscape::None,
            8 + random() % 40);
        const size_t partStart = Below(random, end - start);
        const size_t partEnd = partStart + Below(random, end - start - partStart);
        part = std::make_unique<TPartEntity>(*message, partStart, partEnd);
        const size_t innerStart = Below(random, partEnd - partStart);
        const size_t innerEnd = innerStart + Below(random, partEnd - partStart - innerStart);
        inner = std::make_unique<TPartEntity>(*part, innerStart, innerEnd);

        const std::string text = file.substr(start, end - start);
        // Turns the inner range into message offsets. For example, partStart 5 and innerStart 3
        // give from 8.
        const size_t from = partStart + innerStart;
        const size_t to = partStart + innerEnd;
        if (fromLineMode) {
            // Unescaped gets the whole message text with the window bounds, so whether a ">From"
            // sits at a line start is judged in the message.
            expected = Unescaped(text, from, to, &physical);
        } else {
            expected = text.substr(from, to - from);
            for (size_t i = from; i < to; ++i)
                physical.push_back(i);
        }
        // Makes each raw offset relative to the innermost part. A byte at message offset 10 with
        // from 8 sits at 2.
        for (size_t& p : physical)
            p -= from;
    }

    std::unique_ptr<TFileEntity> message;
    std::unique_ptr<TPartEntity> part;
    std::unique_ptr<TPartEntity> inner;
    std::string expected;
    std::vector<size_t> physical; // place of each expected byte in the innermost part
};

} // namespace

TEST(WindowStream, APartOfAPartDeliversExactlyItsBytesWhereverBuffersEnd)
{
    TTempDir dir;
    std::mt19937 random(11);
    for (int round = 0; round < 300; ++round) {
        const std::string file = RandomMailText(random, 1 + random() % 60);
        WriteFile(dir / "box", file);
        const TNesting nesting(dir / "box", file, random);
        const std::string& expected = nesting.expected;
        // The length is the raw size of the window, not the count of delivered bytes.
        const size_t length = nesting.inner->End() - nesting.inner->Start();

        imsgstream bytes(*nesting.inner);
        EXPECT_EQ(bytes.GetLength(), int64_t(length));
        EXPECT_EQ(ReadBytesCheckingPositions(bytes, nesting.physical), expected) << round;
        EXPECT_EQ(bytes.GetPosition(), int64_t(length));

        imsgstream lines(*nesting.inner);
        EXPECT_EQ(ReadLines(lines), LinesOf(expected)) << round;

        imsgstream seeking(*nesting.inner);
        for (int seek = 0; seek < 5; ++seek) {
            const size_t target = Below(random, length);
            seeking.clear();
            seeking.seekg(target);
            EXPECT_EQ(seeking.GetPosition(), int64_t(target));
            size_t first = 0;
            while (first < nesting.physical.size() && nesting.physical[first] < target)
                ++first;
            std::string following;
            // Stops after 12 bytes or at end of file, whichever comes first.
            for (int c = seeking.get(); c != std::char_traits<char>::eof() && following.size() < 12;
                 c = seeking.get())
                following += static_cast<char>(c);
            EXPECT_EQ(following, expected.substr(first, 12)) << round << " seek " << target;
        }
    }
}

TEST(WindowStream, SeeksAreClampedToThePart)
{
    TTempDir dir;
    WriteFile(dir / "box", "..0123456789..");
    TFileEntity message(dir / "box", 2, 12);
    // Part offsets are relative to the message, which starts at file offset 2, so the part holds
    // "234567".
    TPartEntity part(message, 2, 8); // "234567"
    struct Case
    {
        std::streamoff offset;
        std::ios_base::seekdir direction;
        int64_t position;
        int next;
    };
    const Case cases[] = {
        {-5, std::ios_base::beg, 0, '2'}, {100, std::ios_base::beg, 6, -1},
        {-2, std::ios_base::end, 4, '6'}, {2, std::ios_base::cur, 3, '5'},
        {-9, std::ios_base::cur, 0, '2'}, {9, std::ios_base::cur, 6, -1},
    };
    for (const Case& c : cases) {
        imsgstream in(part);
        in.get();
        EXPECT_EQ(int64_t(in.rdbuf()->pubseekoff(c.offset, c.direction)), c.position);
        EXPECT_EQ(in.get(), c.next) << c.offset << " " << c.direction;
    }
}

TEST(WindowStream, APartReachingPastItsContainerEndsWithIt)
{
    TTempDir dir;
    WriteFile(dir / "box", "0123456789");
    TFileEntity message(dir / "box", 0, 6);
    // The part asks for bytes 4 to 9, but the message has only 6 bytes, so only "45" is delivered.
    TPartEntity part(message, 4, 9);
    imsgstream in(part);
    std::string delivered;
    for (int c = in.get(); c != std::char_traits<char>::eof(); c = in.get())
        delivered += static_cast<char>(c);
    EXPECT_EQ(delivered, "45");
}
