/*
 * Runs the message reader over sample mail found relative to the source tree, and skips when the
 * samples are absent. Each single message file must parse to its end. It must also survive a round
 * trip through a folder in both separator and From-line form, keeping its subject, sender, type
 * and range. Each mailbox file must split into non-overlapping messages that begin at From lines,
 * with the last one ending before the file's closing line end.
 */
#include "MessageTestSupport.h"
#include "mime/streams/FolderLines.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

std::filesystem::path RealWorld()
{
    // Without this environment variable, the path is taken relative to the working directory.
    const char* source = std::getenv("VORMEL_SOURCE_DIR");
    return std::filesystem::path(source ? source : ".") / "../shared/testdata/realworld";
}

// The bytes of the line end that closes the file: the last message ends before it.
size_t ClosingLineEnd(const std::string& file)
{
    // A CRLF ending counts 2, a lone LF counts 1, and anything else, including an empty file,
    // counts 0. For example, a 100-byte file ending in CRLF gives an expected End of 98.
    if (file.size() >= 2 && file.compare(file.size() - 2, 2, "\r\n") == 0)
        return 2;
    return !file.empty() && file.back() == '\n' ? 1 : 0;
}

TEST(RealWorldMail, EveryMessageFileReadsToItsEnd)
{
    const std::filesystem::path directory = RealWorld() / "messages";
    if (!std::filesystem::is_directory(directory))
        GTEST_SKIP() << "no real-world mail at " << directory;
    TTempDir dir;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        SCOPED_TRACE(entry.path().filename().string());
        const std::string file = ReadFile(entry.path().string());
        TRFC822Msg message(entry.path().c_str());
        message.Reload();
        // A message file read alone starts at byte 0 and ends before its closing line end.
        EXPECT_EQ(message.Start(), 0);
        EXPECT_EQ(message.End(), substreambuf::Position(file.size() - ClosingLineEnd(file)));
        EXPECT_GT(message.HeaderLength(), 0);
        EXPECT_LE(message.HeaderLength(), substreambuf::Position(file.size()));
        EXPECT_FALSE(message.SenderDisplay().IsEmpty());

        // Through a folder of either form and back the message stays the same.
        for (const bool fromForm : {false, true}) {
            const std::string path = dir / "folder";
            // The folder is removed before each form so the append leaves exactly one message to
            // find.
            std::remove(path.c_str());
            TRFC822Msg copy(entry.path().c_str());
            copy.Reload();
            ASSERT_TRUE(copy.AppendToFolderFile(path.c_str(), fromForm));
            const TMessages reread = ReadFolder(path, fromForm);
            ASSERT_EQ(reread.size(), 1u) << fromForm;
            EXPECT_EQ(S(reread[0]->Subject()), S(message.Subject()));
            EXPECT_EQ(S(reread[0]->From()), S(message.From()));
            EXPECT_EQ(S(reread[0]->ContentType()), S(message.ContentType()));
            // The reread range must equal the copy's Start and End as they stand after the append.
            EXPECT_EQ(reread[0]->Start(), copy.Start());
            EXPECT_EQ(reread[0]->End(), copy.End());
        }
    }
}

TEST(RealWorldMail, MailboxesSplitAtTheirFromLines)
{
    const std::filesystem::path directory = RealWorld() / "mbox";
    if (!std::filesystem::is_directory(directory))
        GTEST_SKIP() << "no real-world mail at " << directory;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        SCOPED_TRACE(entry.path().filename().string());
        const std::string file = ReadFile(entry.path().string());
        const TMessages messages = ReadFolder(entry.path().string(), true);
        ASSERT_FALSE(messages.empty());
        size_t fromLines = 0;
        substreambuf::Position previousEnd = 0;
        for (const auto& message : messages) {
            const std::string extent = Extent(file, *message);
            // Each message starts at or after the end of the one before it.
            EXPECT_GE(message->Start(), previousEnd);
            previousEnd = message->End();
            const std::string firstLine = extent.substr(0, extent.find('\n'));
            // The bool adds 0 or 1, counting the messages whose first line is a From line.
            fromLines += IsFromLine(SubString(firstLine.data(), unsigned(firstLine.size())));
        }
        // A first line that is no From line (a byte-order mark before it, no
        // blank after the sender) gives a first message that does not begin with one.
        const std::string firstLine = file.substr(0, file.find('\n'));
        const bool validFolder =
            IsFromLine(SubString(firstLine.data(), unsigned(firstLine.size())));
        // If the file opens with a valid From line, every message starts with one. Otherwise only
        // the first message lacks it.
        EXPECT_EQ(fromLines, messages.size() - (validFolder ? 0 : 1));
        EXPECT_EQ(messages.back()->End(),
                  substreambuf::Position(file.size() - ClosingLineEnd(file)));
    }
}

} // namespace
