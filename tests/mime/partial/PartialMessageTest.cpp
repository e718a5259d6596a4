/*
 * Checks how a message split into message/partial parts is joined. PartFolder writes three parts
 * into a folder in a chosen arrival order, either behind separator lines or behind From lines with
 * '>From' escapes. ReadFolder gives each part a TPartialBody, and TParts collects these in a
 * TSortedDblList. A TRFC822Msg built from that list must read as one message: part 1's outer
 * header, then the slices in order. Further tests check that seeking maps positions across the
 * header and every slice, and that number, total and id are parsed.
 */
#include "MessageTestSupport.h"
#include "core/lists/TSortedDblList.h"
#include "mime/partial/TPartialBody.h"
#include "mime/streams/FolderLines.h"

#include <gtest/gtest.h>

namespace {

const std::string Separator = std::string(MailboxSeparator) + "\r\n";
const std::string Outer = "From: Outer Sender <outer@example.org>\r\n"
                          "To: user@example.org\r\n";
const std::string OuterDate = "Date: Mon, 12 Jan 1998 10:20:30 +0100\r\n";
// The whole message, cut at line ends into three slices; a line of the
// second slice begins with "From ".
const std::string Slices[] = {
    "Subject: The whole report\r\nContent-Type: text/plain\r\n\r\nfirst line\r\n",
    "From the archive\r\nsecond line\r\n",
    "last line\r\n",
};

// The content type is written in mixed case and its id parameter is folded onto a second line, so
// parsing has to ignore case and unfold the line.
std::string PartMessage(int number, const std::string& id, const std::string& slice)
{
    const std::string n = std::to_string(number);
    return Outer + "Subject: Report (part " + n + ")\r\nMessage-ID: <part" + n +
           "@example.org>\r\nMIME-Version: 1.0\r\ncontent-type: Message/Partial; number=" + n +
           "; total=3;\r\n\tid=" + id + "\r\n" + OuterDate + "\r\n" + slice;
}

// A folder file holding the parts in the order given.
std::string PartFolder(const std::vector<int>& order, bool fromForm)
{
    std::string file;
    for (int number : order) {
        std::string message = PartMessage(number, "\"<r1@example.org>\"", Slices[number - 1]);
        if (fromForm) {
            // Every line inside the message that begins with 'From ' gets a '>'. The next search
            // starts past the inserted byte.
            for (size_t at = message.find("\r\nFrom "); at != std::string::npos;
                 at = message.find("\r\nFrom ", at + 3))
                message.insert(at + 2, ">");
            file += "From outer@example.org Mon Jan 12 10:20:30 1998\r\n" + message + "\r\n";
        } else {
            file += Separator + message + "\r\n";
        }
    }
    return file;
}

// The joined bytes: the outer header of part 1 without its part fields, then all slices.
std::string JoinedText()
{
    // Part 1's outer header without its Message-ID, MIME-Version and Content-Type lines, followed
    // by the enclosed header and body in slice order.
    return Outer + "Subject: Report (part 1)\r\n" + OuterDate + Slices[0] + Slices[1] + Slices[2];
}

// The parts of one message, which belong to their messages, not to the list.
struct TParts
{
    // Each Body() must be a TPartialBody. The list only borrows these pointers.
    explicit TParts(const TMessages& messages)
    {
        for (const auto& message : messages)
            list.Add(dynamic_cast<TPartialBody*>(message->Body()));
    }
    // Clear(false) empties the list without deleting the bodies.
    ~TParts() { list.Clear(false); }

    TSortedDblList<TPartialBody> list;
};

// Seeks on a fresh stream and returns everything from that point to the end.
std::string ReadFrom(TMessageBase& message, std::streamoff offset, std::ios_base::seekdir from)
{
    imsgstream in(message);
    in.seekg(offset, from);
    std::string rest((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return rest;
}

struct TJoinCase
{
    const char* what;
    std::vector<int> order;
    bool fromForm;
};

class JoinedMessage : public ::testing::TestWithParam<TJoinCase>
{
};

TEST_P(JoinedMessage, ReadsTheEnclosedMessageFromAllParts)
{
    TTempDir dir;
    WriteFile(dir / "folder", PartFolder(GetParam().order, GetParam().fromForm));
    const TMessages messages = ReadFolder(dir / "folder", GetParam().fromForm);
    ASSERT_EQ(messages.size(), 3u);
    for (const auto& message : messages)
        EXPECT_TRUE(message->IsIncomplete());

    TParts parts(messages);
    TRFC822Msg joined(parts.list);
    // The joined text is the same whatever order the parts arrived in and whichever folder form
    // escaped them.
    EXPECT_EQ(StreamText(joined), JoinedText());
    EXPECT_EQ(S(joined.Subject()), "The whole report");
    EXPECT_EQ(S(joined.ContentType()), "text/plain");
    EXPECT_EQ(S(joined.SenderDisplay()), "Outer Sender");
    EXPECT_EQ(S(joined.To()), "user@example.org");
    // The Message-ID comes from part 1's outer header, because the enclosed header has none.
    EXPECT_EQ(S(joined.MessageId()), "<part1@example.org>");
    EXPECT_EQ(S(joined.FileName()), dir / "folder");
    EXPECT_NE(joined.Date(), 0);
    EXPECT_FALSE(joined.IsIncomplete());
    // Start and End span exactly the length the stream reports.
    EXPECT_EQ(joined.End() - joined.Start(), imsgstream(joined).GetLength());
    // The last part begins where the length of its slice is left.
    EXPECT_EQ(ReadFrom(joined, -std::streamoff(Slices[2].size()), std::ios_base::end), Slices[2]);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, JoinedMessage,
    ::testing::Values(TJoinCase{"separator form in order", {1, 2, 3}, false},
                      TJoinCase{"separator form, arrival 3 1 2", {3, 1, 2}, false},
                      TJoinCase{"From-line form, arrival 3 1 2", {3, 1, 2}, true},
                      TJoinCase{"From-line form, arrival 2 3 1", {2, 3, 1}, true}));

TEST(JoinedStream, SeeksAcrossTheHeaderAndEveryPart)
{
    TTempDir dir;
    WriteFile(dir / "folder", PartFolder({2, 1, 3}, false));
    const TMessages messages = ReadFolder(dir / "folder", false);
    TParts parts(messages);
    TRFC822Msg joined(parts.list);
    const std::string text = JoinedText();
    const auto length = std::streamoff(text.size());
    const std::streamoff header = std::streamoff(text.find(Slices[0]));
    const std::streamoff part3 = length - std::streamoff(Slices[2].size());
    for (std::streamoff target :
         {std::streamoff(0), std::streamoff(5), header - 1, header, header + 3, part3 - 1, part3,
          part3 + 4, length - 1, length, length + 10, std::streamoff(-7)}) {
        SCOPED_TRACE(target);
        // Targets outside the text read as if clamped: length + 10 gives nothing, and -7 gives the
        // whole text.
        const auto clamped = size_t(std::clamp<std::streamoff>(target, 0, length));
        EXPECT_EQ(ReadFrom(joined, target, std::ios_base::beg), text.substr(clamped));
    }

    // Going back from the last part into the header and forward again.
    imsgstream in(joined);
    // Reads two bytes past the start of the third part, so the seeks below move back across slices
    // into the header.
    std::string skipped(size_t(part3 + 2), '\0');
    in.read(skipped.data(), std::streamsize(skipped.size()));
    EXPECT_EQ(skipped, text.substr(0, skipped.size()));
    EXPECT_EQ(in.GetPosition(), part3 + 2);
    in.seekg(2);
    EXPECT_EQ(in.get(), text[2]);
    in.seekg(header + 1);
    EXPECT_EQ(in.get(), text[size_t(header + 1)]);
    in.seekg(-3, std::ios_base::end);
    EXPECT_EQ(in.GetPosition(), length - 3);
    std::string tail((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(tail, text.substr(size_t(length - 3)));
}

struct TParameterCase
{
    const char* parameters;
    unsigned number;
    unsigned total;
    const char* id;
};

TEST(PartialBody, TakesNumberTotalAndIdFromTheContentType)
{
    // Parameter names ignore case, and values may be quoted or surrounded by spaces. A number
    // above 65535 is capped at 65535. A non-numeric or missing total gives 0, and a missing id
    // gives an empty string.
    const TParameterCase cases[] = {
        {"number=2; total=3; id=\"abc@x\"", 2, 3, "\"abc@x\""},
        {"NUMBER=1;TOTAL=12;ID=<Abc@x>", 1, 12, "<Abc@x>"},
        {"number=\"4\"; total= 5 ; id = abc ", 4, 5, "abc"},
        {"number=2", 2, 0, ""},
        {"number=99999; total=x7; other=1", 65535, 0, ""},
    };
    TTempDir dir;
    for (const TParameterCase& c : cases) {
        SCOPED_TRACE(c.parameters);
        const auto message = ReadSingle(dir, std::string("Content-Type: message/partial; ") +
                                                 c.parameters + "\r\n\r\nslice");
        const auto* body = dynamic_cast<TPartialBody*>(message->Body());
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->Number(), c.number);
        EXPECT_EQ(body->Total(), c.total);
        EXPECT_EQ(S(body->Id()), c.id);
        // The body range is relative to the message: it starts after the header and ends at the
        // message's length.
        EXPECT_EQ(body->Start(), message->HeaderLength());
        EXPECT_EQ(body->End(), message->End() - message->Start());
        EXPECT_TRUE(message->IsIncomplete());
        // An incomplete part refuses to be saved.
        EXPECT_FALSE(message->SaveToPath((dir / "saved").c_str()));
    }
    const auto plain = ReadSingle(dir, "Content-Type: message/rfc822\r\n\r\nSubject: x\r\n\r\n");
    // Only message/partial gets a TPartialBody.
    EXPECT_EQ(dynamic_cast<TPartialBody*>(plain->Body()), nullptr);
}

} // namespace

namespace {

// Every position reported before a get must be a seek target that returns the same byte. Here the
// parts arrive in reverse order in From-line form.
TEST(JoinedStream, SeeksToEveryPositionItReports)
{
    TTempDir dir;
    WriteFile(dir / "folder", PartFolder({3, 2, 1}, true));
    const TMessages messages = ReadFolder(dir / "folder", true);
    TParts parts(messages);
    TRFC822Msg joined(parts.list);
    std::vector<std::pair<int64_t, int>> seen;
    imsgstream in(joined);
    for (;;) {
        const int64_t position = in.GetPosition();
        const int c = in.get();
        if (c == EOF)
            break;
        seen.emplace_back(position, c);
    }
    // After EOF the position equals the length.
    EXPECT_EQ(in.GetPosition(), in.GetLength());
    ASSERT_EQ(seen.size(), JoinedText().size());
    for (const auto& [position, c] : seen) {
        imsgstream again(joined);
        again.seekg(position);
        EXPECT_EQ(again.get(), c) << "at " << position;
    }
}

} // namespace
