/*
 * Tests what MIME entities do with their content on top of the TMimeTest fixture, whose prompter
 * records message boxes and hands out queued file names. It covers saving whole messages and
 * multiparts, saving a part's decoded bytes under its cleaned file name, splitting a plain body
 * into text and uuencoded regions, quoting for a reply, stopping deep multipart nesting at
 * TRFCMessage::MaxNesting, and showing escaped From lines as text.
 */
#include "MimeTestSupport.h"

#include "mime/entities/TMultiPartSet.h"
#include "mime/regions/TRegionSet.h"
#include "platform/files/TempFiles.h"

#include <cstdio>
#include <sstream>

namespace {

// Gathers whatever the entity writes as its content into a string.
std::string Written(TMessageBase& entity)
{
    std::ostringstream out;
    entity.WriteTo(out);
    return out.str();
}

// A text part without headers, followed by a base64 attachment whose file name holds directory
// parts.
const std::string TwoParts = Mail("Content-Type: multipart/mixed; boundary=b\r\n",
                                  "--b\r\n\r\nfirst line\r\nsecond\r\n"
                                  "--b\r\nContent-Type: application/zip\r\n"
                                  "Content-Transfer-Encoding: base64\r\n"
                                  "Content-Disposition: attachment; filename=\"/tmp/../a.zip\"\r\n"
                                  "Content-Description: Zipped\r\n\r\nUEsD\r\nBAo=\r\n--b--\r\n");

TEST_F(TMimeTest, SavingAMultipartNeedsExactlyOnePart)
{
    auto message = Message(TwoParts);
    // With two parts, SaveAs refuses and explains why in one box. A multipart with a single part
    // saves its decoded bytes instead.
    EXPECT_FALSE(message->Body()->SaveAs());
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].caption, "Save Message As");
    EXPECT_EQ(prompter.boxes[0].text,
              "This consists of several parts.\nView it and choose part to save.");

    auto single =
        Message(Mail("Content-Type: multipart/mixed; boundary=b\r\n",
                     "--b\r\nContent-Transfer-Encoding: base64\r\n\r\nSGk=\r\n--b--\r\n"));
    // The prompter hands back this path when SaveAs asks for a file name.
    prompter.fileNames.push_back(dir / "saved");
    EXPECT_TRUE(single->SaveAs());
    EXPECT_EQ(ReadFile(dir / "saved"), "Hi");
}

// The answer is whether the file was written, also for a message read before.
TEST_F(TMimeTest, SavingAMessageAnswersWhetherItSaved)
{
    auto message = Message(Mail("", "Hi"));
    message->MarkRead();
    // The first name cannot be opened, so SaveAs reports the error and returns false. The second
    // call takes the next queued name and writes the body with a line end added.
    prompter.fileNames = {dir / "no/such/directory/file", dir / "saved"};
    EXPECT_FALSE(message->SaveAs());
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, "Cannot open file " + (dir / "no/such/directory/file") +
                                          ".\nFile error: No such file or directory");
    EXPECT_TRUE(message->SaveAs());
    EXPECT_EQ(ReadFile(dir / "saved"), "Hi\n");
}

TEST_F(TMimeTest, PartsSaveTheirDecodedContentUnderTheirOwnName)
{
    auto message = Message(TwoParts);
    Show(*message);
    // Slot 0 is the inline text view and has no entity. Slot 1 is the zip part, whose file name
    // keeps only its last component.
    ASSERT_EQ(view->Registry().size(), 2u);
    EXPECT_EQ(view->Registry()[0], nullptr); // the text view
    TMessageBase& zip = *view->Registry()[1];
    EXPECT_EQ(S(zip.GetFileName()), "a.zip");
    EXPECT_EQ(Written(zip), "PK\x03\x04\x0A");
    EXPECT_TRUE(zip.SaveToPath((dir.Path() + "/").c_str()));
    EXPECT_EQ(ReadFile(dir / "a.zip"), "PK\x03\x04\x0A");
}

// Text is written as text files are kept here: UTF-8 with LF line ends.
TEST_F(TMimeTest, RegionsWriteTheirDecodedContent)
{
    // The quoted-printable body splits into three regions: the text before "begin", the uuencoded
    // file, and the text after "end". Text regions come out as UTF-8 with LF, and the file's type
    // follows its ".txt" name.
    auto message = Message(Mail("Content-Transfer-Encoding: quoted-printable\r\n",
                                "caf=E9 =\r\nau lait\r\nbegin 644 cat.txt\r\n#0V%T\r\n`\r\nend\r\n"
                                "last"));
    auto* set = dynamic_cast<TRegionSet*>(message->Body());
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->Regions().size(), 3u);
    EXPECT_EQ(Written(*set->Regions()[0]), "caf\xC3\xA9 au lait\n");
    EXPECT_EQ(Written(*set->Regions()[1]), "Cat");
    EXPECT_EQ(S(set->Regions()[1]->GetContentType()), "Text/Plain");
    EXPECT_EQ(Written(*set->Regions()[2]), "last\n");
}

TEST_F(TMimeTest, ABeginWithoutEndRunsToTheEndOfTheBody)
{
    auto message = Message(Mail("", "text\r\nbegin 600 a.zip\r\n#0V%T\r\n\r\n"));
    auto* set = dynamic_cast<TRegionSet*>(message->Body());
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->Regions().size(), 2u);
    // Region ends are offsets within the message, so an unended block reaches the message's full
    // length.
    EXPECT_EQ(set->Regions()[1]->End(), message->End() - message->Start());
    EXPECT_EQ(S(set->Regions()[1]->GetContentType()), "Application/Zip");
}

TEST_F(TMimeTest, QuotingCopiesTheFirstTextAndAttachesTheRest)
{
    // TEMP points into the test directory so the attachment file written during quoting lands
    // there. The first text is quoted with "> " and the zip part becomes an attachment file.
    TScopedEnv temp("TEMP", dir.Path().c_str());
    auto message = Message(TwoParts);
    TCollectedContent copy;
    message->CopyContentTo(copy, true);
    EXPECT_TRUE(copy.hasBodyText);
    EXPECT_EQ(S(copy.bodyText), "> first line\r\n> second\r\n");
    ASSERT_EQ(copy.attachments.size(), 1u);
    EXPECT_EQ(S(copy.attachments[0].contentType), "application/zip");
    EXPECT_EQ(S(copy.attachments[0].description), "Zipped");
    EXPECT_EQ(ReadFile(S(copy.attachments[0].path)), "PK\x03\x04\x0A");
    std::remove(copy.attachments[0].path.CStr());
}

} // namespace

namespace {

TEST_F(TMimeTest, DeepNestingStopsAtTheLimit)
{
    std::string body;
    std::string tail;
    // Builds 500 nested multiparts, each opening a child with the next boundary.
    for (int level = 0; level < 500; ++level) {
        // Boundaries that are no prefix of each other: "x1x" and "x10x".
        body += "--x" + std::to_string(level) + "x\r\nContent-Type: multipart/mixed; boundary=x" +
                std::to_string(level + 1) + "x\r\n\r\n";
        // Closing lines are prepended, so the innermost closes first.
        tail = "--x" + std::to_string(level) + "x--\r\n" + tail;
    }
    auto message = Message(Mail("Content-Type: multipart/mixed; boundary=x0x\r\n",
                                body + "--x500x\r\n\r\ndeep\r\n" + tail));
    unsigned depth = 0;
    TRFCMessage* entity = message.get();
    // Follows the first part down until a body is no multipart. The depth must equal MaxNesting,
    // below which the rest is read as plain regions.
    while (auto* set = dynamic_cast<TMultiPartSet*>(entity->Body())) {
        ASSERT_FALSE(set->Parts().empty());
        entity = set->Parts().front().get();
        ++depth;
    }
    EXPECT_EQ(depth, TRFCMessage::MaxNesting);
    EXPECT_NE(dynamic_cast<TRegionSet*>(entity->Body()), nullptr);
    EXPECT_EQ(Show(*message).rfind(MailHeader(), 0), 0u);
}

} // namespace

namespace {

TEST_F(TMimeTest, AnEscapedFromLineInAFolderMessageIsText)
{
    // Both the text part and the embedded message hold a ">From" line, as folders escape them.
    WriteFile(dir / "folder",
              "From a b\r\nSubject: s\r\nContent-Type: multipart/mixed; boundary=b\r\n"
              "\r\n--b\r\n\r\none\r\n>From here on\r\ntwo\r\n--b\r\n"
              "Content-Type: message/rfc822\r\n\r\nSubject: inner\r\n\r\n"
              ">From there\r\nend\r\n--b--\r\n");
    const TMessages messages = ReadFolder(dir / "folder", true);
    ASSERT_EQ(messages.size(), 1u);
    // The body of a message read from a folder is built explicitly before it is shown.
    messages[0]->CreateBody();
    const std::string text = Show(*messages[0]);
    // The escape is removed on display, and each nesting level adds two spaces of indentation
    // before the "|".
    EXPECT_NE(text.find("  | one\n  | From here on\n  | two\n"), std::string::npos) << text;
    EXPECT_NE(text.find("    | From there\n    | end\n"), std::string::npos) << text;
}

} // namespace
