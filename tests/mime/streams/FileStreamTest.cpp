/*
 * Checks TFileEntity ranges of a mailbox file read through imsgstream. The tests cover the
 * From-line and separator escape modes, buffer sizes small enough that an escape straddles a
 * refill, true positions, seeking, and clamping. They also check ifhstream on whole files and on
 * paths that are not plain files. Expected text comes from Unescaped in StreamTestSupport.
 */
#include "StreamTestSupport.h"
#include "TestEntities.h"
#include "mime/streams/ihstream.h"
#include "support/TestFiles.h"

#include <cstdlib>
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Reads one byte at a time with get until end of file, so every refill of the given buffer size is
// exercised.
std::string ReadThrough(const std::string& path, int64_t start, int64_t end, TFolderEscape escape,
                        size_t bufferSize)
{
    TFileEntity entity(path, start, end, escape, bufferSize);
    imsgstream in(entity);
    std::string out;
    for (int c = in.get(); c != std::char_traits<char>::eof(); c = in.get())
        out += static_cast<char>(c);
    return out;
}

} // namespace

TEST(FileStream, FromLineModeDropsTheGreaterThanBeforeFromAtLineStartsOnly)
{
    struct Case
    {
        std::string message;
        std::string delivered;
    };
    const Case cases[] = {
        {"From a b\r\n>From x\r\nend", "From a b\r\nFrom x\r\nend"},
        {"From a b\r\n>>From x\r\n", "From a b\r\n>>From x\r\n"},
        {"From a b\n>from x\n>From\n>Fromage\n", "From a b\n>from x\n>From\n>Fromage\n"},
        {"body a>From x\r\n", "body a>From x\r\n"},
        {">From the start\n>From again\n>From ", "From the start\nFrom again\nFrom "},
        {std::string(9000, 'L') + "\n>From z", std::string(9000, 'L') + "\nFrom z"},
    };
    TTempDir dir;
    for (const Case& c : cases) {
        // "garbage\n" is 8 bytes, so the range starts at 8. The trailing "\n>From after" lies
        // outside the range and must never be delivered or unescaped.
        const std::string file = "garbage\n" + c.message + "\n>From after";
        WriteFile(dir / "box", file);
        // Buffers of 8, 9 and 13 bytes make the ">From " pattern cross a buffer end at several
        // offsets.
        for (size_t bufferSize : {8, 9, 13, 64, 4096, 65536}) {
            // Only ">From " at a line start loses its ">". ">from", ">>From", ">From" without a
            // space, ">Fromage" and ">From" in mid-line stay as they are. The range start counts
            // as a line start.
            EXPECT_EQ(ReadThrough(dir / "box", 8, 8 + c.message.size(), TFolderEscape::FromLines,
                                  bufferSize),
                      c.delivered)
                << c.message.substr(0, 40) << " buffer " << bufferSize;
            // With no escape mode, the range is delivered byte for byte.
            EXPECT_EQ(
                ReadThrough(dir / "box", 8, 8 + c.message.size(), TFolderEscape::None, bufferSize),
                c.message);
        }
    }
}

TEST(FileStream, SeparatorModeDropsOneGreaterThanBeforeASeparatorAtLineStartsOnly)
{
    // The separator is twenty 0x01 bytes. Only a full separator, with a run of ">" before it at a
    // line start, loses one ">". A 19-byte one stays.
    const std::string separator(20, '\x01');
    struct Case
    {
        std::string message;
        std::string delivered;
    };
    const Case cases[] = {
        {"a\r\n>" + separator + "\r\nFrom: x\r\n", "a\r\n" + separator + "\r\nFrom: x\r\n"},
        {"a\n>>>" + separator + "x\n", "a\n>>" + separator + "x\n"},
        {">" + separator + "\n>" + separator, separator + "\n" + separator},
        {"a\n>" + separator.substr(1) + "\n", "a\n>" + separator.substr(1) + "\n"},
        {"a >" + separator + "\n> quoted\n>\n", "a >" + separator + "\n> quoted\n>\n"},
        {"a\n" + std::string(300, '>') + separator, "a\n" + std::string(299, '>') + separator},
        {"a\n" + std::string(300, '>') + "b", "a\n" + std::string(300, '>') + "b"},
        {"a\n" + std::string(300, '>'), "a\n" + std::string(300, '>')},
        {std::string(9000, 'L') + "\n>" + separator, std::string(9000, 'L') + "\n" + separator},
    };
    TTempDir dir;
    for (const Case& c : cases) {
        // The bytes beyond the range would complete a separator: they are not the message's.
        WriteFile(dir / "box", "garbage\n" + c.message + separator);
        for (size_t bufferSize : {8, 9, 13, 64, 4096, 65536}) {
            EXPECT_EQ(ReadThrough(dir / "box", 8, 8 + c.message.size(), TFolderEscape::Separators,
                                  bufferSize),
                      c.delivered)
                << c.message.substr(0, 40) << " buffer " << bufferSize;
            EXPECT_EQ(
                ReadThrough(dir / "box", 8, 8 + c.message.size(), TFolderEscape::None, bufferSize),
                c.message);
        }
    }
}

TEST(FileStream, RandomRangesReadAsTheReferenceWithTruePositions)
{
    TTempDir dir;
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        const std::string file = RandomMailText(random, 1 + random() % 60);
        WriteFile(dir / "box", file);
        const size_t start = random() % (file.size() + 1);
        const size_t end = start + random() % (file.size() - start + 1);
        const bool fromLineMode = random() % 2;
        const size_t bufferSize = 8 + random() % 40;
        const std::string message = file.substr(start, end - start);
        // physical holds, for each expected byte, its offset in the raw message. Without escapes,
        // it is simply 0, 1, 2 and so on.
        std::vector<size_t> physical;
        const std::string expected = fromLineMode ? Unescaped(message, 0, message.size(), &physical)
                                                  : Unescaped(message, 0, 0) + message;
        if (!fromLineMode)
            for (size_t i = 0; i < message.size(); ++i)
                physical.push_back(i);

        TFileEntity entity(dir / "box", start, end,
                           fromLineMode ? TFolderEscape::FromLines : TFolderEscape::None,
                           bufferSize);
        imsgstream bytes(entity);
        // The length is the raw range size even when escapes drop bytes from what is delivered.
        EXPECT_EQ(bytes.GetLength(), int64_t(message.size()));
        EXPECT_EQ(ReadBytesCheckingPositions(bytes, physical), expected) << round;
        EXPECT_EQ(bytes.GetPosition(), int64_t(message.size()));

        imsgstream lines(entity);
        EXPECT_EQ(ReadLines(lines), LinesOf(expected)) << round;

        // After a seek anywhere the bytes from there on follow.
        imsgstream seeking(entity);
        for (int seek = 0; seek < 5; ++seek) {
            const size_t target = random() % (message.size() + 1);
            seeking.clear();
            seeking.seekg(target);
            EXPECT_EQ(seeking.GetPosition(), int64_t(target));
            // first is the index of the first delivered byte whose raw offset is at or after the
            // seek target. The next 12 bytes read must match the expected text from there on.
            size_t first = 0;
            while (first < physical.size() && physical[first] < target)
                ++first;
            std::string following;
            for (int n = 0; n < 12; ++n) {
                const int c = seeking.get();
                if (c == std::char_traits<char>::eof())
                    break;
                following += static_cast<char>(c);
            }
            EXPECT_EQ(following, expected.substr(first, 12)) << round << " seek " << target;
        }
    }
}

TEST(FileStream, SeeksAreClampedToTheRange)
{
    TTempDir dir;
    WriteFile(dir / "box", "0123456789");
    struct Case
    {
        std::streamoff offset;
        std::ios_base::seekdir direction;
        int64_t position;
        int next;
    };
    // The range is "234567". After one get, a seek of +2 from the current position lands on 3 and
    // reads '5'. A seek of 100 from the start clamps to 6 and reads end of file. A seek of -2 from
    // the end lands on 4 and reads '6'.
    const Case cases[] = {
        {-5, std::ios_base::beg, 0, '2'}, {100, std::ios_base::beg, 6, -1},
        {3, std::ios_base::beg, 3, '5'},  {-2, std::ios_base::end, 4, '6'},
        {2, std::ios_base::cur, 3, '5'},  {-100, std::ios_base::cur, 0, '2'},
        {100, std::ios_base::cur, 6, -1}, {0, std::ios_base::end, 6, -1},
    };
    for (size_t bufferSize : {8, 65536}) {
        for (const Case& c : cases) {
            TFileEntity entity(dir / "box", 2, 8, TFolderEscape::None, bufferSize);
            imsgstream in(entity);
            in.get();
            EXPECT_EQ(int64_t(in.rdbuf()->pubseekoff(c.offset, c.direction)), c.position);
            EXPECT_EQ(in.get(), c.next) << c.offset << " " << c.direction;
        }
    }
}

TEST(FileStream, WhatCannotBeOpenedAsAPlainFileEndsAtOnce)
{
    TTempDir dir;
    // A missing file, a directory and a FIFO with no writer are each expected to give end of file
    // at once, without error and without waiting.
    TFileEntity entity(dir / "missing", 0, 100);
    imsgstream in(entity);
    EXPECT_EQ(in.get(), std::char_traits<char>::eof());
    ifhstream whole((dir / "missing").c_str());
    EXPECT_EQ(whole.GetLength(), 0);
    EXPECT_EQ(whole.get(), std::char_traits<char>::eof());
    ifhstream directory(dir.Path().c_str());
    EXPECT_EQ(directory.get(), std::char_traits<char>::eof());
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    ifhstream pipe((dir / "pipe").c_str());
    EXPECT_EQ(pipe.get(), std::char_traits<char>::eof());
}

TEST(FileStream, AWholeFileWithLongLinesAndNoFinalLineEnd)
{
    TTempDir dir;
    // A line of 3 << 20 'x' bytes, a NUL at index 100 inside that run, a CRLF, and a last line
    // with no line end.
    std::string text = "first\n" + std::string(3 << 20, 'x') + "\r\nlast";
    text[100] = '\0';
    WriteFile(dir / "file", text);
    ifhstream in((dir / "file").c_str());
    EXPECT_EQ(in.GetLength(), int64_t(text.size()));
    EXPECT_EQ(ReadLines(in), LinesOf(text));
    EXPECT_EQ(in.GetPosition(), int64_t(text.size()));
}

TEST(FileStream, RealWorldMailboxesReadAsTheReference)
{
    // Reads sample mailboxes found relative to VORMEL_SOURCE_DIR, or to the current directory. The
    // test is skipped when the directory cannot be opened.
    const char* source = std::getenv("VORMEL_SOURCE_DIR");
    const std::string directory =
        std::string(source ? source : ".") + "/../shared/testdata/realworld/mbox";
    DIR* listing = opendir(directory.c_str());
    if (!listing)
        GTEST_SKIP() << "no real-world mail here";
    while (const dirent* entry = readdir(listing)) {
        // Skips dot entries, such as "." and "..".
        if (entry->d_name[0] == '.')
            continue;
        const std::string path = directory + "/" + entry->d_name;
        const std::string file = ReadFile(path);
        for (size_t bufferSize : {64, 65536})
            EXPECT_EQ(ReadThrough(path, 0, file.size(), TFolderEscape::FromLines, bufferSize),
                      Unescaped(file, 0, file.size()))
                << path;
    }
    closedir(listing);
}
