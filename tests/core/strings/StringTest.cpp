/*
 * Tests String, a byte string that copies its source, always ends in NUL, reports Length and
 * Capacity, and caps text at MaxLength, writing any cut to the log in the working directory. Left,
 * Mid, Right, Range and the split helpers give SubString views clamped to the string. Equality and
 * StartsWith ignore ASCII case, while ordering compares unsigned bytes exactly, and searches stop
 * at the first NUL. It also tests GuardedBuffer, whose guard byte in front of each block reveals a
 * double release or an overwrite. Each such fault shows a box through the prompter and is logged.
 */
#include "core/strings/String.h"
#include "core/strings/GuardedBuffer.h"
#include "support/TRecordingPrompter.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string S(const SubString& s)
{
    return std::string(s.Text(), s.Length());
}

} // namespace

TEST(String, ConstructorsCopyTheirSourceAndAlwaysEndInNul)
{
    EXPECT_EQ(S(String()), "");
    // Even an empty String holds its NUL, so its Capacity is 1.
    EXPECT_EQ(String().Capacity(), 1u);
    EXPECT_EQ(S(String(static_cast<const char*>(nullptr))), "");
    EXPECT_EQ(S(String(3, 'x')), "xxx");
    EXPECT_EQ(S(String(2, "abc")), "ab");
    EXPECT_EQ(S(String(short(-32768))), "-32768");
    EXPECT_EQ(S(String(2, "ab", 3, "cde")), "abcde");
    // A null part counts as empty, so only "c" remains.
    EXPECT_EQ(S(String(2, nullptr, 1, "c")), "c");
    const String copy(SubString("hello", 4));
    // The SubString takes 4 of "hello"'s bytes; the copy puts its NUL where the 'o' was.
    EXPECT_EQ(copy.CStr()[4], '\0');
    EXPECT_EQ(S(copy), "hell");
}

TEST(String, AssigningAViewOfItselfIsSafe)
{
    String s("abcdef");
    // Mid(2) points into s's own buffer, so the assignment must read it before replacing the
    // content.
    s = s.Mid(2);
    EXPECT_EQ(S(s), "cdef");
    s = s.Left(4); // same length: copied within the buffer
    EXPECT_EQ(S(s), "cdef");
}

TEST(String, AppendAndConcatenationGiveExactlySizedBuffers)
{
    String s("ab");
    s += "cd";
    // A SubString of length 1 over "efg" appends only "e".
    s.Append(SubString("efg", 1));
    EXPECT_EQ(S(s), "abcde");
    // Capacity is Length plus the NUL: "abcde" gives 6, with no spare room.
    EXPECT_EQ(s.Capacity(), 6u);
    EXPECT_EQ(S("x" + String("y") + static_cast<const char*>(nullptr)), "xy");
}

TEST(String, FormatFollowsPrintfAndStopsAt1023Characters)
{
    EXPECT_EQ(S(String::Format(" %hu.%hu", static_cast<unsigned short>(1),
                               static_cast<unsigned short>(6))),
              " 1.6");
    // A 5000-character argument is cut to 1023 characters.
    EXPECT_EQ(String::Format("%s", std::string(5000, 'a').c_str()).Length(), 1023u);
}

TEST(String, RangeClampsItsArguments)
{
    const String abc("abc");
    // In these cases the second argument is the last index kept, and both arguments are clamped.
    // An end before the start gives empty, -3 becomes 0 so (0,1) gives "ab", and both 99 and -1
    // reach the end.
    EXPECT_EQ(S(abc.Range(2, 1)), "");
    EXPECT_EQ(S(abc.Range(-3, 1)), "ab");
    EXPECT_EQ(S(abc.Range(1, 99)), "bc");
    EXPECT_EQ(S(abc.Range(1, -1)), "bc");
    EXPECT_EQ(S(String().Range(0, 5)), "");
}

TEST(String, ViewsNeverReachPastTheString)
{
    const String s("abcdef");
    EXPECT_EQ(S(s.Left(99)), "abcdef");
    EXPECT_EQ(S(s.Mid(99)), "");
    EXPECT_EQ(S(s.Mid(2, 2)), "cd");
    EXPECT_EQ(S(s.Right(2)), "ef");
    EXPECT_EQ(S(s.Right(99)), "abcdef");
}

TEST(String, TrimDropsCodes9To32Only)
{
    EXPECT_EQ(S(String("\t text \r\n").Trim()), "text");
    // 0x01 and 0xA0 lie outside 9 to 32, so they stay.
    EXPECT_EQ(S(String("\x01 text \xA0").Trim()), "\x01 text \xA0");
    EXPECT_EQ(S(String("  a ").TrimLeft()), "a ");
    EXPECT_EQ(S(String("  a ").TrimRight()), "  a");
    EXPECT_EQ(S(String(" \t ").Trim()), "");
}

TEST(String, SplittingAtCharacters)
{
    const String path("a/b/c");
    EXPECT_EQ(S(path.AfterLast('/')), "c");
    EXPECT_EQ(S(path.BeforeFirst('/')), "a");
    EXPECT_EQ(S(path.BeforeLast('/')), "a/b");
    // When the character is absent, AfterLast and BeforeFirst give the whole string.
    EXPECT_EQ(S(path.AfterLast('x')), "a/b/c");
    EXPECT_EQ(S(path.BeforeFirst('x')), "a/b/c");
}

TEST(String, UnquoteNeedsTwoQuotes)
{
    // A lone quote is both first and last character, yet it is kept; "\"a" lacks the closing
    // quote.
    EXPECT_EQ(S(String("\"").Unquote()), "\"");
    EXPECT_EQ(S(String("\"\"").Unquote()), "");
    EXPECT_EQ(S(String("\"a b\"").Unquote()), "a b");
    EXPECT_EQ(S(String("\"a").Unquote()), "\"a");
}

TEST(String, EqualityIgnoresAsciiCaseButOrderingDoesNot)
{
    EXPECT_TRUE(String("From ") == String("from "));
    EXPECT_TRUE(String("From ") == "from ");
    // Only case is ignored: a trailing space makes the strings unequal.
    EXPECT_FALSE(String("From ") == "from");
    EXPECT_FALSE(String("From") == "from ");
    EXPECT_TRUE(String("from x").StartsWith("FROM "));
    EXPECT_FALSE(String("fr").StartsWith("FROM"));
    // Letters beyond ASCII compare exactly.
    EXPECT_FALSE(String("\xC4") == String("\xE4"));
    // Ordering is case-sensitive: 'S' (0x53) sorts before 's' (0x73).
    EXPECT_TRUE(String("Subject") < String("subject"));
    EXPECT_FALSE(String("subject") < String("Subject"));
    EXPECT_TRUE(String("ab") < String("abc"));
    EXPECT_TRUE(String("\x7F") < String("\x80")); // bytes are unsigned
    EXPECT_TRUE(String("b") > String("a"));
}

TEST(String, SearchesStopAtTheFirstNul)
{
    // The NUL at index 2 hides "cdab", so neither 'c' nor the second "ab" is found.
    const String s(7, "ab\0cdab");
    EXPECT_EQ(s.Find('b'), 1);
    EXPECT_EQ(s.Find('c'), -1);
    EXPECT_EQ(s.Find("ab", 1), -1);
    EXPECT_EQ(String("xabcab").Find("ab"), 1);
    EXPECT_EQ(String("xabcab").Find("ab", 2), 4);
    EXPECT_EQ(String("xabcab").Find(SubString("ca")), 3);
    // A start past the end gives -1 instead of reading beyond the string.
    EXPECT_EQ(String("abc").Find("c", 4), -1);
    EXPECT_EQ(String("abc").Find(static_cast<const char*>(nullptr)), -1);
}

TEST(String, CaseConversionCoversTheAnsiLetters)
{
    // Lower maps 0xC4 to 0xE4 and 0x8A to 0x9A; Upper maps 0xFF to 0x9F and leaves 0xF7 unchanged.
    EXPECT_EQ(S(String("Ab\xC4\x8A\xFF").Lower()), "ab\xE4\x9A\xFF");
    EXPECT_EQ(S(String("ab\xE4\x9A\xFF\xF7").Upper()), "AB\xC4\x8A\x9F\xF7");
}

TEST(String, NextTokenTakesOneTokenOffTheFront)
{
    String source("  a, b");
    // Leading delimiters are skipped, and the token is removed from source together with the
    // delimiters after it.
    EXPECT_EQ(S(String::NextToken(source, ", ")), "a");
    EXPECT_EQ(S(source), "b");
    EXPECT_EQ(S(String::NextToken(source, ", ")), "b");
    EXPECT_EQ(S(source), "");
    // An exhausted source keeps yielding an empty token.
    EXPECT_EQ(S(String::NextToken(source, ", ")), "");
}

struct TMatchCase
{
    const char* text;
    const char* pattern;
    unsigned start;
    // Index where the match starts, or -1 when there is none.
    int position;
    const char* matched;
};

TEST(String, MatchIsGreedyAndNeverGivesBack)
{
    // "[a-z]+c" fails on "abc" because the + takes "abc" and never gives back the c; the unclosed
    // "[x" matches nothing.
    const TMatchCase cases[] = {
        {"ax12yb", "x[0-9]+y", 0, 1, "x12y"},
        {"abc", "[a-z]+c", 0, -1, ""},
        {"abc", "b", 0, 1, "b"},
        {"abcb", "b", 2, 3, "b"},
        {"a1", "[^0-9]*1", 0, 0, "a1"},
        {"x", "[x", 0, -1, ""},
        {"colour", "colou?r", 0, -1, ""}, // "?" after a plain character is literal
        {"www.host.org", "www[.][a-z.]*", 0, 0, "www.host.org"},
        {"ab", "a[0-9]?b", 0, 0, "ab"},
        {"a-b", "a[-]b", 0, 0, "a-b"},
    };
    for (const auto& c : cases) {
        // Starting at 99 shows that Match writes the position on every call, failures included.
        int position = 99;
        const SubString result = String(c.text).Match(c.pattern, c.start, position);
        EXPECT_EQ(position, c.position) << c.text << " " << c.pattern;
        EXPECT_EQ(S(result), c.matched) << c.text << " " << c.pattern;
    }
}

TEST(String, ReadLineDeliversCrLfAndPiecesOf253)
{
    // The 300 x's come as a piece of 253 without a line end, then 47 with CR LF; "last" has no
    // line feed and gets no line end.
    std::istringstream in("one\ntwo\r\n" + std::string(300, 'x') + "\nlast");
    String line;
    std::vector<std::string> lines;
    while (ReadLine(in, line))
        lines.push_back(S(line));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "one\r\n");
    EXPECT_EQ(lines[1], "two\r\n");
    EXPECT_EQ(lines[2], std::string(253, 'x'));
    EXPECT_EQ(lines[3], std::string(47, 'x') + "\r\n");
    EXPECT_EQ(lines[4], "last");
}

TEST(String, TooLongTextsAreCutAndTheCutIsLogged)
{
    TTempDir dir;
    // Moving into the temporary directory makes the log land where ReadFile looks for it.
    TScopedCwd cwd(dir.Path());
    // 70000 exceeds MaxLength, so the constructor caps the text, as the join on the next line
    // does.
    String big(70000, 'x');
    EXPECT_EQ(big.Length(), String::MaxLength);
    String joined = big + "more";
    EXPECT_EQ(joined.Length(), String::MaxLength);
    EXPECT_EQ(joined.CStr()[String::MaxLength], '\0');
    EXPECT_NE(ReadFile(dir / "vormel.log").find("cut to 65534"), std::string::npos);
}

TEST(GuardedBuffer, ReleasingTwiceIsLoggedAndReportedOnce)
{
    TTempDir dir;
    TScopedCwd cwd(dir.Path());
    TRecordingPrompter prompter;
    char* buffer = GuardedBuffer::Allocate(4);
    GuardedBuffer::Release(buffer);
    // The second Release finds the block already marked as released.
    GuardedBuffer::Release(buffer);
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, "chardealloc problem!");
    EXPECT_EQ(prompter.boxes[0].caption, "Vormel Warning");
    EXPECT_NE(ReadFile(dir / "vormel.log").find("ALREADY DEALLOC'ED"), std::string::npos);
}

TEST(GuardedBuffer, AnOverwrittenGuardIsReportedAndTheBufferKept)
{
    TTempDir dir;
    TScopedCwd cwd(dir.Path());
    TRecordingPrompter prompter;
    char* buffer = GuardedBuffer::Allocate(4);
    // The byte before the data is the guard; once it is overwritten, Release reports and keeps the
    // block.
    buffer[-1] = 'Z';
    GuardedBuffer::Release(buffer);
    EXPECT_EQ(prompter.boxes.size(), 1u);
    EXPECT_NE(ReadFile(dir / "vormel.log").find("MEMORY CORRUPTED"), std::string::npos);
    // With LiveMark restored, the second Release frees the block without a new box.
    buffer[-1] = GuardedBuffer::LiveMark;
    GuardedBuffer::Release(buffer);
    EXPECT_EQ(prompter.boxes.size(), 1u);
}

TEST(String, WritableBufferReachesExactlyLengthPlusOne)
{
    String s(1024, '\0');
    // Truncate(3) leaves a 1025-byte buffer, yet only Length+1 bytes may be written through
    // WritableBuffer.
    s.Truncate(3);
    char* p = s.WritableBuffer();
    p[0] = 'a';
    p[3] = '\0';
    EXPECT_EQ(s.Length(), 3u);
#if defined(__SANITIZE_ADDRESS__)
    // Under AddressSanitizer, bytes beyond Length+1 are poisoned, so writing p[4] ends the
    // process.
    EXPECT_DEATH(p[4] = 'x', "use-after-poison");
#endif
}

TEST(String, EmptyStringsShareOneBufferThatIsNeverReleased)
{
    TRecordingPrompter prompter;
    {
        String a;
        // A zero length ignores the text and shares the empty buffer with a default-built String
        // and a moved-from String.
        String b(0u, "ignored");
        String moved("text");
        String taker(std::move(moved));
        EXPECT_EQ(a.CStr(), b.CStr());
        EXPECT_EQ(moved.CStr(), a.CStr());
        EXPECT_TRUE(a.IsValid());
        a = "now filled";
        b.Assign(SubString());
        EXPECT_EQ(S(a), "now filled");
        EXPECT_EQ(b.CStr()[0], '\0');
        moved.Truncate(0);
        // No box at the end of the block shows that leaving scope never releases the shared
        // buffer.
        EXPECT_EQ(*moved.WritableBuffer(), '\0');
    }
    EXPECT_TRUE(prompter.boxes.empty());
}

TEST(String, IsNoLargerThanAPointerAndTwoCounts)
{
    // Messages keep a few dozen Strings each; a folder keeps many messages.
    EXPECT_LE(sizeof(String), sizeof(char*) + 2 * sizeof(uint32_t));
}

TEST(String, ThreadsReleaseStringsAtTheSameTime)
{
    // Searches release Strings on several threads; each keeps its own
    // quarantine of released blocks, so no block goes back to the heap twice.
    TRecordingPrompter prompter;
    const auto churn = [] {
        for (int i = 0; i < 1000000; ++i) {
            // The text is long enough to need its own block, and the copy adds a second one.
            String text("a String that needs a block of its own");
            String copy = text;
        }
    };
    std::thread other(churn);
    // The main thread churns at the same time as other, so releases overlap.
    churn();
    other.join();
    EXPECT_TRUE(prompter.boxes.empty());
}
