/*
 * Tests folder reading against random and extreme input. Random folders are assembled from
 * fragments that mix separators, From lines, NULs, bare CRs and a 300-character line. The number
 * of messages read must equal a separate count of boundary lines made with the same line
 * predicates, and every message extent must be ordered and lie within the file. A second test
 * feeds huge, folded, overlong, NUL-laden and empty messages and checks field lengths and end
 * positions.
 */
#include "MessageTestSupport.h"
#include "mime/streams/FolderLines.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// A full separator line, so a fragment or the start of a file can form a boundary by itself.
const std::string Sep = std::string(MailboxSeparator) + "\r\n";

// The messages lie in file order, each inside the file and after the last.
void ExpectSoundExtents(const TMessages& messages, const std::string& file)
{
    // Each message must start no earlier than the previous one ended. Its stream text may be
    // shorter than its extent but never longer.
    substreambuf::Position previousEnd = 0;
    for (const auto& message : messages) {
        EXPECT_GE(message->Start(), previousEnd);
        EXPECT_LE(message->Start(), message->End());
        EXPECT_LE(message->End(), substreambuf::Position(file.size()));
        EXPECT_GE(message->HeaderLength(), 0);
        EXPECT_LE(StreamText(*message).size(), size_t(message->End() - message->Start()));
        previousEnd = message->End();
    }
}

// Lines the folder reader must take as message boundaries: whole lines as
// the line reader delivers their first piece.
size_t BoundaryLines(const std::string& file, bool fromForm)
{
    // Lines are split at LF only. Each is judged by its first 253 characters, so a longer line
    // counts as a boundary only if that first piece matches.
    size_t count = 0;
    for (size_t lineStart = 0; lineStart < file.size();) {
        size_t lineEnd = file.find('\n', lineStart);
        if (lineEnd == std::string::npos)
            lineEnd = file.size();
        const std::string piece =
            file.substr(lineStart, std::min<size_t>(lineEnd - lineStart, 253));
        const SubString line(piece.data(), unsigned(piece.size()));
        count += fromForm ? IsFromLine(line) : IsSeparatorLine(line);
        lineStart = lineEnd + 1;
    }
    return count;
}

std::string RandomFolder(std::mt19937& random, bool fromForm)
{
    static const std::vector<std::string> pieces = {"\r\n",
                                                    "\n",
                                                    "\r",
                                                    "Subject: x",
                                                    "From: a <b@c>",
                                                    "\t folded",
                                                    " ",
                                                    ":",
                                                    "From x y\r\n",
                                                    ">From z\n",
                                                    Sep,
                                                    std::string(1, '\0'),
                                                    std::string(300, 'w'),
                                                    "Content-Type: text; charset=",
                                                    "\"",
                                                    ";",
                                                    "=",
                                                    "Date: Mon, 12 Jan 1998 10:20:30 +0100\r\n",
                                                    "\xff\xfe",
                                                    "X-Charset: CP850\r\n"};
    // The file opens with a boundary line, so in the From form the first message starts at offset
    // 0.
    std::string file = fromForm ? "From first line\r\n" : Sep;
    // Up to 399 random fragments follow the opening line.
    const size_t count = random() % 400;
    for (size_t i = 0; i < count; ++i)
        file += pieces[random() % pieces.size()];
    return file;
}

TEST(HostileInput, RandomFoldersSplitAtEveryBoundaryLine)
{
    TTempDir dir;
    // The fixed seed makes every run build the same 300 folders, alternating between the separator
    // form and the From form.
    std::mt19937 random(4711);
    for (int round = 0; round < 300; ++round) {
        const bool fromForm = round % 2 == 1;
        const std::string file = RandomFolder(random, fromForm);
        WriteFile(dir / "folder", file);
        const TMessages messages = ReadFolder(dir / "folder", fromForm);
        SCOPED_TRACE(round);
        EXPECT_EQ(messages.size(), BoundaryLines(file, fromForm));
        ExpectSoundExtents(messages, file);
        if (fromForm) {
            EXPECT_EQ(messages.at(0)->Start(), 0);
        }
    }
}

TEST(HostileInput, HugeAndBrokenHeadersAndBodies)
{
    TTempDir dir;
    std::string manyLines;
    for (int i = 0; i < 100000; ++i)
        manyLines += "X-Line: v\r\n";
    std::string manyFolds = "Subject: a\r\n";
    for (int i = 0; i < 40000; ++i)
        manyFolds += " b\r\n";
    const std::string megabyte(1 << 20, 'm');
    const char nulText[] = "Sub\0ject: x\r\nSubject: a\0b\r\n\r\n\0\0";
    const std::string withNul(nulText, sizeof nulText - 1);

    // The header is the 100000 lines plus "Subject: s\r\n" (12) and the empty line (2), hence the
    // extra 14.
    auto lines = ReadSingle(dir, manyLines + "Subject: s\r\n\r\nbody");
    EXPECT_EQ(S(lines->Subject()), "s");
    EXPECT_EQ(lines->HeaderLength(), substreambuf::Position(manyLines.size() + 14));

    // A field of many lines stops growing at the longest text a String holds.
    auto folds = ReadSingle(dir, manyFolds + "\r\nbody");
    // "Subject: " is 9 characters, so the value fills a String up to its maximum. Folded lines are
    // joined with single blanks.
    EXPECT_EQ(folds->Subject().Length(), String::MaxLength - 9);
    EXPECT_EQ(S(folds->Subject()).substr(0, 7), "a b b b");

    auto longLines =
        ReadSingle(dir, "Subject: " + megabyte + "\r\n\r\n" + megabyte + "\n" + megabyte);
    // Only the first 253 characters of the header line are read, which leaves 244 for the value.
    // The end counts 9 + three megabytes + "\r\n\r\n" and "\n" = 5 more bytes.
    EXPECT_EQ(longLines->Subject().Length(), 253u - 9);
    EXPECT_EQ(longLines->End(), substreambuf::Position(9 + 3 * megabyte.size() + 5));

    auto nul = ReadSingle(dir, withNul);
    // "Sub\0ject" is no Subject field. The NUL in the real one turns into a blank.
    EXPECT_EQ(S(nul->Subject()), "a b"); // a control character in a header is a blank
    // The trailing NULs of the body still belong to the message.
    EXPECT_EQ(nul->End(), substreambuf::Position(withNul.size()));

    // Degenerate files only need extents that stay ordered and inside the file.
    for (const std::string& text :
         {std::string(), std::string("\r\n"), std::string("no header at all"),
          std::string(10, '\0'), Sep + Sep, std::string("\n\n\n")}) {
        auto odd = ReadSingle(dir, text);
        EXPECT_LE(odd->End(), substreambuf::Position(text.size()));
        EXPECT_LE(odd->Start(), odd->End());
    }
}

} // namespace
