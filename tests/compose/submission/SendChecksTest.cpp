#include "ComposeTestSupport.h"

#include "compose/addresses/TAddressBook.h"
#include "compose/message/TNewsOutMsg.h"
#include "compose/submission/SendChecks.h"

#include <filesystem>

// Recipients are read as address lists before anything is written: a bad
// entry is named in an "Input Error" box, a good list goes on tidied, an
// alias of the aliases file gives its address.
TEST_F(TComposeTest, RecipientsAreCheckedBeforeSending)
{
    WriteFile(dir / "home/aliases", "bob \"Bob Smith\" <bob@example.org>\n");
    Configure("Aliases=" + (dir / "home/aliases") + "\n");
    TheAddressBook().LoadAliases();

    TOutMsg good("Anna <anna@example.org>,, bob");
    good.cc = " carla@example.com ";
    EXPECT_TRUE(CheckBeforeSending(good));
    EXPECT_EQ(S(good.to), "Anna <anna@example.org>, \"Bob Smith\" <bob@example.org>");
    EXPECT_EQ(S(good.cc), "carla@example.com");
    EXPECT_TRUE(prompter.boxes.empty());

    struct Case
    {
        const char* to;
        const char* cc;
        const char* text;
    };
    const Case cases[] = {
        {"john doe at example,,@@bad", "",
         "Not a valid address in the To field:\njohn doe at example"},
        {"anna@example.org", "carla@", "Not a valid address in the CC field:\ncarla@"},
        {"   ", "carla@example.com", "The message has no recipient."},
    };
    for (const Case& c : cases) {
        prompter.boxes.clear();
        TOutMsg message(c.to);
        message.cc = c.cc;
        EXPECT_FALSE(CheckBeforeSending(message)) << c.to;
        ASSERT_EQ(prompter.boxes.size(), 1u) << c.to;
        EXPECT_EQ(prompter.boxes[0].caption, "Input Error");
        EXPECT_EQ(prompter.boxes[0].text, c.text);
        EXPECT_EQ(S(message.to), c.to); // left as typed for the window to keep
    }

    // An article's "To" holds its newsgroups, which are no addresses.
    TNewsOutMsg article;
    article.to = "comp.mail.uupc,rec.humor";
    prompter.boxes.clear();
    EXPECT_TRUE(CheckBeforeSending(article));
}

// A file attached and then removed or made unreadable stops the send with its name.
TEST_F(TComposeTest, AnAttachedFileThatIsGoneStopsTheSend)
{
    const std::string kept = dir / "kept.txt";
    const std::string gone = dir / "gone.txt";
    WriteFile(kept, "kept\n");
    WriteFile(gone, "gone\n");
    TOutMsg message("anna@example.org");
    message.attachments.AddTail(new TAttachedFile(kept.c_str(), false));
    message.attachments.AddTail(new TAttachedFile(gone.c_str(), false));
    EXPECT_TRUE(CheckBeforeSending(message));
    std::filesystem::remove(gone);
    EXPECT_FALSE(CheckBeforeSending(message));
    std::filesystem::create_directory(gone);
    EXPECT_FALSE(CheckBeforeSending(message));
    ASSERT_EQ(prompter.boxes.size(), 2u);
    for (const auto& box : prompter.boxes) {
        EXPECT_EQ(box.caption, "Send Error");
        EXPECT_EQ(box.text,
                  "The attached file cannot be read:\n" + gone + "\nThe message was not sent.");
    }
}
