/*
 * Runs the view over real sample mails kept in a test data directory next to the source tree, and
 * skips when that directory is absent. Each message file must render starting with a box whose
 * first row is the Subject header. Selected files must contain given fragments of their view. Each
 * message of each mailbox file must render as a box. The View helper also writes out every
 * registered entity and copies the content as for a resend, then removes the attachment files that
 * copy creates and clears the pending error.
 */
#include "MimeTestSupport.h"

#include "core/diagnostics/PendingError.h"

#include <cstdio>
#include <filesystem>
#include <map>

namespace {

// The base directory comes from an environment variable, falling back to the current directory;
// the path then climbs one level from there.
std::filesystem::path RealWorldMessages()
{
    const char* source = std::getenv("VORMEL_SOURCE_DIR");
    return std::filesystem::path(source ? source : ".") / "../shared/testdata/realworld/messages";
}

class RealWorldView : public TMimeTest
{
protected:
    // The view of a real-world message; every registered entity is also
    // written out, and the content copied as for a resend. saved receives
    // what the entities write.
    std::string View(const std::filesystem::path& path, std::vector<std::string>* saved = nullptr)
    {
        TRFC822Msg message(path.c_str());
        message.Reload();
        message.CreateBody();
        const std::string text = Show(message);
        // Every registry slot gets a string, empty for a null entity, so saved[i] stays aligned
        // with the registry index.
        for (TMessageBase* entity : view->Registry()) {
            std::ostringstream out;
            if (entity)
                entity->WriteTo(out);
            if (saved)
                saved->push_back(out.str());
        }
        TCollectedContent copy;
        // The copy writes attachments to files; the loop removes them so repeated runs leave
        // nothing behind, and a failed remove is ignored.
        message.CopyContentTo(copy, true);
        for (const auto& attachment : copy.attachments)
            std::remove(attachment.path.CStr());
        // Errors from one message must not carry into the next call.
        ClearPendingError();
        return text;
    }
};

TEST_F(RealWorldView, EveryMessageShowsItsParts)
{
    if (!std::filesystem::is_directory(RealWorldMessages()))
        GTEST_SKIP() << "no real-world mail";
    for (const auto& entry : std::filesystem::directory_iterator(RealWorldMessages())) {
        SCOPED_TRACE(entry.path().filename().string());
        // rfind with position 0 is a starts-with check: it returns 0 only when the view begins
        // with the box and its Subject row.
        EXPECT_EQ(View(entry.path()).rfind("box\n  header Subject: ", 0), 0u);
    }

    // Pieces are substrings, not whole views; a file passes when every one of its pieces occurs
    // somewhere in its view.
    const std::map<std::string, std::vector<std::string>> expected = {
        {"simple-multipart.eml",
         {"  text utf-8 -1 0\n  | This is the message body.\n"
          "  attachment application/octet-stream | attachment.txt | "
          "(Type is application/octet-stream)\n"}},
        {"simple-embedded-message.eml", {"\n  box\n    header Subject: embedded message\n"}},
        {"japanese.txt",
         {"header Subject: \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", "  text ISO-2022-JP -1 0\n"}},
        {"multipart-digest.txt", {"header Subject: m1\n", "header Subject: m2\n"}},
        {"empty-multipart.txt", {"  | This part should be on the same level"}},
        // Flowed with DelSp=yes: each paragraph on one line, the spaces
        // before soft line breaks taken out as the parameter says.
        {"issue1130.txt",
         {"  text iso-8859-1 1252 0\n  | We should have access, and apparently did a few months "
          "ago, but now there isa \"You do not currently have access to this content.\" at the "
          "bottom of therecord\n  | \n  | The URL in question URL:\n"}},
    };
    for (const auto& [name, pieces] : expected) {
        SCOPED_TRACE(name);
        const std::string text = View(RealWorldMessages() / name);
        for (const std::string& piece : pieces)
            EXPECT_NE(text.find(piece), std::string::npos) << text;
    }
}

TEST_F(RealWorldView, EveryMailboxMessageShows)
{
    // The mailbox files sit in a sibling of the messages directory.
    const std::filesystem::path directory = RealWorldMessages() / "../mbox";
    if (!std::filesystem::is_directory(directory))
        GTEST_SKIP() << "no real-world mail";
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        SCOPED_TRACE(entry.path().filename().string());
        for (const auto& message : ReadFolder(entry.path().string(), true)) {
            // As in View, the body is created before Show; ReadFolder only gives the messages.
            message->CreateBody();
            EXPECT_EQ(Show(*message).rfind("box\n", 0), 0u);
            ClearPendingError();
        }
    }
}

TEST_F(RealWorldView, AttachmentsSaveDecoded)
{
    if (!std::filesystem::is_directory(RealWorldMessages()))
        GTEST_SKIP() << "no real-world mail";
    std::vector<std::string> saved;
    // simple-multipart has a text part and one attachment, so the registry holds two entities, and
    // saved[1] is what the attachment wrote.
    View(RealWorldMessages() / "simple-multipart.eml", &saved);
    ASSERT_EQ(saved.size(), 2u);
    // The attachment is compared as decoded text, not as the base64 it travels in.
    EXPECT_EQ(saved[1], "This is the base64 encoded attachment.");
}

} // namespace
