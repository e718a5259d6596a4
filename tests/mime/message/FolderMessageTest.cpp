/*
 * Tests how folder files are split into messages, read and written in two forms: separator form,
 * where a separator line comes before each message, and From-line form, where each message begins
 * with its own From line. A table of files with the expected bytes and header length of each
 * message drives a parameterised test. The other tests read a folder, write it through a local
 * helper and read the result again. Round trips through either form must keep positions, headers,
 * dates and streamed text, and appending moves an incoming message into a folder file.
 */
#include "MessageTestSupport.h"
#include "mime/streams/FolderLines.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// A separator line with its CRLF, used to build separator-form folders.
const std::string Sep = std::string(MailboxSeparator) + "\r\n";

struct TFolderCase
{
    const char* what;
    std::string file;
    // True splits the file in From-line form, false in separator form.
    bool fromForm;
    std::vector<std::string> messages; // the bytes of each message in the file
    std::vector<size_t> headerLengths;
};

// In separator form the line end before the next separator, or at the end of the file, is not part
// of a message. In From-line form the blank line before the next From line is left out as well.
// The second case's last message keeps only 14 bytes, but its header length is still 16.
const TFolderCase FolderCases[] = {
    {"separator form: one blank line after the separator is skipped",
     Sep + "\r\nSubject: one\r\n\r\nbody one\r\n" + Sep +
         "Subject: two\r\n\r\nFrom me x\r\nlast\r\n",
     false,
     {"Subject: one\r\n\r\nbody one", "Subject: two\r\n\r\nFrom me x\r\nlast"},
     {16, 16}},
    {"separator form: a separator with trailing blanks still ends a message",
     Sep + "Subject: one\r\n\r\nbody\r\n" + std::string(MailboxSeparator) +
         "  \r\nSubject: two\r\n\r\n",
     false,
     {"Subject: one\r\n\r\nbody", "Subject: two\r\n"},
     {16, 16}},
    {"From-line form: the From line belongs to the message",
     "From a x\r\nSubject: one\r\n\r\n>From here\r\nFrom there\r\nbody\r\n\r\nFrom b y\r\nSubject: "
     "two\r\n\r\nlast",
     true,
     {"From a x\r\nSubject: one\r\n\r\n>From here\r\nFrom there\r\nbody\r\n",
      "From b y\r\nSubject: two\r\n\r\nlast"},
     {26, 26}},
    {"From-line form with bare line feeds",
     "From a x\nSubject: one\n\nbody\n\nFrom b y\nSubject: two\n\nlast\n",
     true,
     {"From a x\nSubject: one\n\nbody\n", "From b y\nSubject: two\n\nlast"},
     {23, 23}},
    {"a header without a blank line does not swallow the next message",
     Sep + "Subject: one\r\n" + Sep + Sep + "Subject: three\r\n\r\nbody",
     false,
     {"Subject: one", "", "Subject: three\r\n\r\nbody"},
     {14, 0, 18}},
    {"two From lines in a row give an empty-bodied message",
     "From a x\r\nFrom b y\r\nSubject: two\r\n\r\nbody\r\n",
     true,
     {"From a x", "From b y\r\nSubject: two\r\n\r\nbody"},
     {10, 26}},
};

// Gives each parameterised case its own temporary directory for the folder file.
class FolderExtents : public ::testing::TestWithParam<TFolderCase>
{
protected:
    TTempDir dir;
};

TEST_P(FolderExtents, EachMessageCoversItsOwnBytes)
{
    const TFolderCase& c = GetParam();
    WriteFile(dir / "folder", c.file);
    const TMessages messages = ReadFolder(dir / "folder", c.fromForm);
    ASSERT_EQ(messages.size(), c.messages.size()) << c.what;
    for (size_t i = 0; i < messages.size(); ++i) {
        // The extent is compared with the case's exact bytes, so escapes such as '>From here' must
        // still be inside it.
        EXPECT_EQ(Extent(c.file, *messages[i]), c.messages[i]) << c.what << ", message " << i;
        EXPECT_EQ(messages[i]->HeaderLength(), substreambuf::Position(c.headerLengths[i]))
            << c.what << ", message " << i;
        EXPECT_EQ(messages[i]->FromLineMode(), c.fromForm);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FolderExtents, ::testing::ValuesIn(FolderCases));

TEST(FolderMessage, AFromLineFolderMessageReadsWithoutItsEscapes)
{
    TTempDir dir;
    // Reuses the third folder case: reading the message as a stream drops the '>' that the file
    // holds, while the extent test above keeps it.
    const TFolderCase& c = FolderCases[2];
    WriteFile(dir / "folder", c.file);
    const TMessages messages = ReadFolder(dir / "folder", true);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(StreamText(*messages[0]),
              "From a x\r\nSubject: one\r\n\r\nFrom here\r\nFrom there\r\nbody\r\n");
    EXPECT_EQ(S(messages[1]->Subject()), "two");
}

// Writes every message into a new folder file in the given form.
std::string WriteFolder(const TMessages& messages, const std::string& path, bool fromForm)
{
    // Truncating makes each call start from an empty file, so the returned text holds only these
    // messages.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const auto& message : messages)
        EXPECT_TRUE(message->WriteToFolder(out, fromForm));
    out.close();
    return ReadFile(path);
}

TEST(FolderMessage, WritingEscapesFromLinesAndAddsAMissingOne)
{
    TTempDir dir;
    WriteFile(dir / "source", Sep + "Subject: one\r\n\r\nFrom the start\r\nFrom:x\r\nend\r\n" +
                                  Sep + "From b x\r\nSubject: two\r\n\r\nbody\r\n" + Sep +
                                  "From nobody\r\n\r\nthree");
    // On writing, a From line is added only to messages that do not already begin with one. 'From
    // the start' and even the first line 'From nobody' are escaped, 'From:x' is left alone, and
    // each message is ended with a CRLF.
    const TMessages messages = ReadFolder(dir / "source", false);
    ASSERT_EQ(messages.size(), 3u);
    // "From nobody" has no further blank: reading would not take it for a From line.
    EXPECT_EQ(WriteFolder(messages, dir / "target", true),
              "From unknown!unknown unknown\r\nSubject: one\r\n\r\n>From the start\r\nFrom:x\r\n"
              "end\r\nFrom b x\r\nSubject: two\r\n\r\nbody\r\n"
              "From unknown!unknown unknown\r\n>From nobody\r\n\r\nthree\r\n");
    // Reading the From-line file and writing it in separator form removes the escapes but keeps
    // the added From lines, which are now part of each message.
    const TMessages fromFolder = ReadFolder(dir / "target", true);
    EXPECT_EQ(WriteFolder(fromFolder, dir / "back", false),
              Sep + "From unknown!unknown unknown\r\nSubject: one\r\n\r\nFrom the start\r\n" +
                  "From:x\r\nend\r\n" + Sep + "From b x\r\nSubject: two\r\n\r\nbody\r\n" + Sep +
                  "From unknown!unknown unknown\r\nFrom nobody\r\n\r\nthree\r\n");
}

TEST(FolderMessage, WrittenInEitherFormItReadsBackIdentically)
{
    TTempDir dir;
    // Three From-line messages: one with an escaped body line, one whose body is only a blank
    // line, and a last one with no line end.
    const std::string source =
        "From a x\r\nSubject: one\r\nDate: Mon, 12 Jan 1998 10:20:30 +0100\r\n\r\n"
        ">From escaped\r\nbody\r\n\r\nFrom b y\r\nSubject: two\r\n\r\n\r\n"
        "From c z\r\nSubject: three\r\n\r\nno line end";
    // Each pass writes the same originals in one form and reads them back in that same form.
    for (const bool fromForm : {true, false}) {
        WriteFile(dir / "source", source);
        const TMessages originals = ReadFolder(dir / "source", true);
        ASSERT_EQ(originals.size(), 3u);
        std::vector<std::string> texts;
        for (const auto& message : originals)
            texts.push_back(StreamText(*message));

        const std::string written = WriteFolder(originals, dir / "target", fromForm);
        const TMessages reread = ReadFolder(dir / "target", fromForm);
        ASSERT_EQ(reread.size(), originals.size()) << fromForm;
        for (size_t i = 0; i < reread.size(); ++i) {
            // Positions, header length, subject, date and streamed text of the reread messages
            // must all equal the originals, so neither form's escapes nor added line ends may
            // show.
            EXPECT_EQ(reread[i]->Start(), originals[i]->Start()) << fromForm << i;
            EXPECT_EQ(reread[i]->End(), originals[i]->End()) << fromForm << i;
            EXPECT_EQ(reread[i]->HeaderLength(), originals[i]->HeaderLength()) << fromForm << i;
            EXPECT_EQ(S(reread[i]->Subject()), S(originals[i]->Subject())) << fromForm << i;
            EXPECT_EQ(reread[i]->Date(), originals[i]->Date()) << fromForm << i;
            EXPECT_EQ(StreamText(*reread[i]), texts[i]) << fromForm << i;
        }
        // Writing what was read back gives the same file again.
        EXPECT_EQ(WriteFolder(reread, dir / "again", fromForm), written) << fromForm;
    }
}

TEST(FolderMessage, AppendingMovesTheMessageToTheFile)
{
    TTempDir dir;
    WriteFile(dir / "mailbox", Sep + "Subject: one\r\n\r\nbody");
    // The third argument marks the messages as incoming, which is checked just below.
    TMessages messages = ReadFolder(dir / "mailbox", false, true);
    ASSERT_EQ(messages.size(), 1u);
    TRFC822Msg& message = *messages[0];
    EXPECT_TRUE(message.IsIncoming());
    WriteFile(dir / "folder", "From x y\r\nSubject: zero\r\n\r\nfirst\r\n");

    // The message is appended after the existing content with a From line of its own and a closing
    // CRLF, and from then on it refers to the folder file instead of the mailbox.
    ASSERT_TRUE(message.AppendToFolderFile((dir / "folder").c_str(), true));
    const std::string folder = ReadFile(dir / "folder");
    EXPECT_EQ(folder, "From x y\r\nSubject: zero\r\n\r\nfirst\r\n"
                      "From unknown!unknown unknown\r\nSubject: one\r\n\r\nbody\r\n");
    EXPECT_FALSE(message.IsIncoming());
    EXPECT_EQ(S(message.FileName()), dir / "folder");
    EXPECT_TRUE(message.FromLineMode());
    // The extent and the stream now come from the folder file and leave out the CRLF that closed
    // the append.
    EXPECT_EQ(Extent(folder, message), "From unknown!unknown unknown\r\nSubject: one\r\n\r\nbody");
    EXPECT_EQ(StreamText(message), "From unknown!unknown unknown\r\nSubject: one\r\n\r\nbody");
}

} // namespace
