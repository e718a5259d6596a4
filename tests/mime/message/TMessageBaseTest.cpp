/*
 * Checks the byte copying shared by message entities: writing, appending raw or as CRLF lines,
 * saving to a path or under a prompted name, removing a temporary viewer file, and reading a whole
 * stream into memory. TFixture places a From-line message after a junk prefix in a folder file.
 * The message holds a '>From' escaped line and a CRLF line, so each copy must show the escape
 * removed and the CRLF kept.
 */
#include "TestEntities.h"
#include "mime/streams/ihstream.h"
#include "support/TRecordingPrompter.h"
#include "support/TestFiles.h"

#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The five bytes of 'junk\n' come first, which is why MessageStart is 5. The entity's range runs
// to the end of the file.
const std::string Folder = "junk\nFrom a b\nline one\n>From here\r\nlast";
constexpr int64_t MessageStart = 5;

// The message "From a b ... last" inside the folder file, read in From-line mode.
struct TFixture
{
    TFixture()
    {
        WriteFile(dir / "folder", Folder);
        message = std::make_unique<TFileEntity>(dir / "folder", MessageStart, Folder.size(),
                                                TFolderEscape::FromLines);
    }
    TTempDir dir;
    std::unique_ptr<TFileEntity> message;
};

// The bytes the entity yields: everything from MessageStart, with the escaping '>' dropped and the
// CRLF kept.
const std::string Delivered = "From a b\nline one\nFrom here\r\nlast";

bool Exists(const std::string& path)
{
    return ::access(path.c_str(), F_OK) == 0;
}

} // namespace

TEST(TMessageBase, WritingAndAppendingCopyTheEntityBytes)
{
    TFixture f;
    // A second write gives the same content, so WriteToNewFile replaces the file, while the
    // appends below double it.
    EXPECT_TRUE(f.message->WriteToNewFile((f.dir / "new").c_str()));
    EXPECT_EQ(ReadFile(f.dir / "new"), Delivered);
    EXPECT_TRUE(f.message->WriteToNewFile((f.dir / "new").c_str()));
    EXPECT_EQ(ReadFile(f.dir / "new"), Delivered);

    EXPECT_TRUE(f.message->AppendRawToFile((f.dir / "raw").c_str()));
    EXPECT_TRUE(f.message->AppendRawToFile((f.dir / "raw").c_str()));
    EXPECT_EQ(ReadFile(f.dir / "raw"), Delivered + Delivered);

    // Each LF becomes CRLF, and the existing CRLF stays single.
    const std::string lines = "From a b\r\nline one\r\nFrom here\r\nlast";
    EXPECT_TRUE(f.message->AppendLinesToFile((f.dir / "lines").c_str()));
    EXPECT_TRUE(f.message->AppendLinesToFile((f.dir / "lines").c_str()));
    EXPECT_EQ(ReadFile(f.dir / "lines"), lines + lines);

    // Part offsets are relative to the message. The 9 bytes of 'From a b\n' come first, so 9 to 17
    // covers 'line one'.
    TPartEntity part(*f.message, 9, 17);
    EXPECT_TRUE(part.WriteToNewFile((f.dir / "part").c_str()));
    EXPECT_EQ(ReadFile(f.dir / "part"), "line one");
}

TEST(TMessageBase, AFileThatCannotBeWrittenIsAFailure)
{
    TFixture f;
    const std::string missing = f.dir / "no/such/dir/file";
    EXPECT_FALSE(f.message->WriteToNewFile(missing.c_str()));
    EXPECT_FALSE(f.message->AppendRawToFile(missing.c_str()));
    EXPECT_FALSE(f.message->AppendLinesToFile(missing.c_str()));
}

TEST(TMessageBase, SaveToPathAddsTheEntityNameOnlyToADirectory)
{
    struct Case
    {
        std::string path; // under the test directory
        std::string fileName;
        bool saved;
        std::string written; // under the test directory, empty when nothing is
    };
    // A path ending in either kind of slash is a directory. The entity's fileName is added to it
    // after stripping any directory part written with either slash. A path naming a file is used
    // as given. An empty name or '..' leaves nothing to save.
    const Case cases[] = {
        {"out/", "note.txt", true, "out/note.txt"},
        {"out\\", "note.txt", true, "out/note.txt"},
        {"out/given.bin", "note.txt", true, "out/given.bin"},
        {"out/", "../../escape.txt", true, "out/escape.txt"},
        {"out/", "C:\\dos\\name.txt", true, "out/name.txt"},
        {"out/", "", false, ""},
        {"out/", "..", false, ""},
    };
    for (const Case& c : cases) {
        TFixture f;
        ::mkdir((f.dir / "out").c_str(), 0700);
        f.message->fileName = c.fileName;
        EXPECT_EQ(f.message->SaveToPath((f.dir / c.path).c_str()), c.saved) << c.path;
        if (!c.written.empty()) {
            EXPECT_EQ(ReadFile(f.dir / c.written), Delivered) << c.path;
        }
        // No case may write outside out/, not even with '../../' in the name.
        EXPECT_FALSE(Exists(f.dir / "escape.txt"));
    }
}

TEST(TMessageBase, SaveAsAsksForTheNameAndWritesTheContent)
{
    TFixture f;
    TRecordingPrompter prompter;
    // With no file names queued in the prompter, both saves fail.
    f.message->fileName = "../letter.txt";
    EXPECT_FALSE(f.message->SaveAs());
    EXPECT_FALSE(f.message->SaveRawAs());

    // The prompter hands out these names in order, one per save. The third one lies in a directory
    // that does not exist.
    prompter.fileNames = {f.dir / "saved", f.dir / "raw", f.dir / "missing/x"};
    EXPECT_TRUE(f.message->SaveAs());
    EXPECT_EQ(ReadFile(f.dir / "saved"), Delivered);
    // The wait cursor must be off again once the save is done.
    EXPECT_FALSE(prompter.waitCursor);
    EXPECT_TRUE(f.message->SaveRawAs());
    EXPECT_EQ(ReadFile(f.dir / "raw"), Delivered);
    EXPECT_TRUE(prompter.boxes.empty());
    // A file that cannot be written: the file error says why.
    EXPECT_FALSE(f.message->SaveAs());
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, "Cannot open file " + (f.dir / "missing/x") +
                                          ".\nFile error: No such file or directory");
    EXPECT_EQ(prompter.boxes[0].caption, "Vormel");
}

TEST(TMessageBase, TheViewerFileGoesWithTheEntity)
{
    TTempDir dir;
    WriteFile(dir / "view.tmp", "x");
    {
        // The entity takes over the file and deletes it when it is destroyed at the end of this
        // block.
        TFileEntity entity(dir / "view.tmp", 0, 1);
        entity.SetTemporaryFile(dir / "view.tmp");
    }
    EXPECT_FALSE(Exists(dir / "view.tmp"));
}

TEST(ReadAllToMemory, ReadsTheStreamIntoABlockEndedByZero)
{
    struct Case
    {
        std::string name;
        std::function<std::unique_ptr<TMessageBase>(const std::string&)> entity;
        std::string text;
        bool eof;
        bool fail;
    };
    const std::string file = "abc\n>From x\n";
    // With the From-line escape, the '>' is dropped, so 11 of the 12 bytes come out and the read
    // hits eof. A missing file yields nothing and sets both eof and fail.
    const Case cases[] = {
        {"whole range",
         [](const std::string& p) { return std::make_unique<TFileEntity>(p, 0, 12); }, file, false,
         false},
        {"un-escaped range ends early",
         [](const std::string& p) {
             return std::make_unique<TFileEntity>(p, 0, 12, TFolderEscape::FromLines);
         },
         "abc\nFrom x\n", true, false},
        {"empty range", [](const std::string& p) { return std::make_unique<TFileEntity>(p, 3, 3); },
         "", false, false},
        {"missing file",
         [](const std::string& p) { return std::make_unique<TFileEntity>(p + "-gone", 0, 12); }, "",
         true, true},
    };
    TTempDir dir;
    WriteFile(dir / "file", file);
    for (const Case& c : cases) {
        const auto entity = c.entity(dir / "file");
        imsgstream in(*entity);
        size_t count = 0;
        TMemoryBlock block = ReadAllToMemory(in, count);
        ASSERT_TRUE(block.HasBlock()) << c.name;
        const char* data = block.LockBlock();
        // The block holds the range plus one byte for the terminating zero, even when fewer bytes
        // are read. For example, a 12-byte range gives 13 bytes.
        EXPECT_EQ(block.Size(), size_t(entity->End() - entity->Start() + 1)) << c.name;
        EXPECT_EQ(std::string(data, count), c.text) << c.name;
        // The zero follows the bytes actually read, not the end of the block.
        EXPECT_EQ(data[count], 0) << c.name;
        EXPECT_EQ(in.eof(), c.eof) << c.name;
        EXPECT_EQ(in.fail(), c.fail) << c.name;
    }
}
