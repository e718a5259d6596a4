#include "compose/posting/ArticleSubmission.h"
#include "news/NewsTestSupport.h"
#include "news/articles/TNewsMsg.h"
#include "news/spool/TNewsFolderSet.h"
#include "news/spool/TNewsgroupFolders.h"
#include "store/folders/TFolderSet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

namespace {

// A spool with a local and two remote groups, an article file to post, and
// the stand-in uux alone on PATH, so that the real one is never reached.
class TArticleSubmissionTest : public TNewsTest
{
protected:
    const std::string bin = dir / "bin";
    const std::string uuxLog = dir / "uux.log";
    const std::string article = dir / "temp/tobesent.txt";
    const std::string text = "Path: kendra!user\nNewsgroups: Demo.local,comp.test\n"
                             "Subject: posted\nMessage-ID: <1@kendra.example>\n\nbody\n";
    TScopedEnv path{"PATH", bin.c_str()};
    TScopedEnv log{"FAKE_UUX_LOG", uuxLog.c_str()};
    std::unique_ptr<TFolderSet> set;

    void SetUp() override
    {
        TNewsTest::SetUp();
        AddGroup("Demo.local", "DEMOLOCA");
        AddGroup("comp.test", "COMPTEST");
        AddGroup("rec.test", "RECTEST");
        std::filesystem::create_directories(bin);
        const char* top = std::getenv("VORMEL_SOURCE_DIR");
        const std::string fake = std::string(top ? top : ".") + "/tests/fixtures/bin/fake-uux";
        ASSERT_TRUE(std::filesystem::exists(fake)) << "VORMEL_SOURCE_DIR names no source tree";
        std::filesystem::create_symlink(fake, bin + "/uux");
        WriteFile(article, text);
        set = std::make_unique<TFolderSet>(std::make_unique<TNewsgroupFolders>());
        set->BuildFolderSet();
    }

    std::vector<TNewsFolder*> Groups(std::initializer_list<const char*> names) const
    {
        std::vector<TNewsFolder*> groups;
        for (const char* name : names)
            groups.push_back(NewsOf(*set).FindGroup(name));
        return groups;
    }

    bool Submit(const std::vector<TNewsFolder*>& groups, std::vector<int64_t>& numbers)
    {
        return SubmitArticle(groups, "<1@kendra.example>", article.c_str(), numbers);
    }

    bool UuxRan() const { return std::filesystem::exists(uuxLog); }
    std::string History() const
    {
        return std::filesystem::exists(news + "/HISTORY") ? ReadFile(news + "/HISTORY") : "";
    }
};

// An article for a local and a remote group lands in both, is noted once in
// the history and goes to the news server through uux, which gets its own copy.
TEST_F(TArticleSubmissionTest, StoresIntoEveryGroupAndPassesRemoteOnesToUux)
{
    AddArticle("comp.test", Article("earlier", "earlier"));
    std::vector<int64_t> numbers;
    ASSERT_TRUE(Submit(Groups({"Demo.local", "comp.test"}), numbers));
    EXPECT_EQ(numbers, (std::vector<int64_t>{1, 2}));
    EXPECT_NE(ReadFile(GroupFile("Demo.local")).find(text + "@@@@END\n"), std::string::npos);
    EXPECT_NE(ReadFile(GroupFile("comp.test")).find(text + "@@@@END\n"), std::string::npos);
    EXPECT_TRUE(
        std::regex_match(History(), std::regex("<1@kendra\\.example> [0-9]+ Demo\\.local 00000001  "
                                               "comp\\.test 00000002  \n")))
        << History();
    EXPECT_EQ(ReadFile(uuxLog), "-C\nhub!rnews\n<\nkendra!" + article + "\n");
    EXPECT_EQ(ReadFile(uuxLog + ".file"), text);
    EXPECT_FALSE(std::filesystem::exists(article));
    EXPECT_TRUE(prompter.boxes.empty());
}

struct TSubmitCase
{
    const char* what;
    std::initializer_list<const char*> groups;
    bool uux;
    bool history;
};

TEST_F(TArticleSubmissionTest, UuxOnlyForRemoteGroupsAndHistoryOnlyForSeveral)
{
    const TSubmitCase cases[] = {
        {"one remote group", {"comp.test"}, true, false},
        {"one local group", {"Demo.local"}, false, false},
        {"two remote groups", {"comp.test", "rec.test"}, true, true},
    };
    for (const TSubmitCase& c : cases) {
        WriteFile(article, text);
        std::filesystem::remove(uuxLog);
        std::filesystem::remove(news + "/HISTORY");
        std::vector<int64_t> numbers;
        EXPECT_TRUE(Submit(Groups(c.groups), numbers)) << c.what;
        EXPECT_EQ(UuxRan(), c.uux) << c.what;
        EXPECT_EQ(!History().empty(), c.history) << c.what;
        EXPECT_FALSE(std::filesystem::exists(article)) << c.what;
    }
}

// A group that does not take the article is left out of the history line;
// the server gets the article all the same.
TEST_F(TArticleSubmissionTest, AGroupThatFailsCountsForNothing)
{
    groups.erase("comp.test");
    WriteActive();
    std::vector<int64_t> numbers;
    ASSERT_TRUE(Submit(Groups({"Demo.local", "comp.test"}), numbers));
    EXPECT_EQ(numbers, (std::vector<int64_t>{1, -1}));
    EXPECT_TRUE(UuxRan());
    EXPECT_EQ(History(), "");
    EXPECT_FALSE(std::filesystem::exists(article));
}

// An article that nothing took, neither a group nor uux, was not sent.
TEST_F(TArticleSubmissionTest, AnArticleNoGroupTookIsNotSent)
{
    groups.erase("Demo.local");
    WriteActive();
    std::vector<int64_t> numbers;
    EXPECT_FALSE(Submit(Groups({"Demo.local"}), numbers));
    EXPECT_EQ(numbers, (std::vector<int64_t>{-1}));
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].caption, "Send Error");
    EXPECT_EQ(prompter.boxes[0].text, "There was a problem sending the message.");
    EXPECT_EQ(ReadFile(article), text);
}

TEST_F(TArticleSubmissionTest, UuxThatCannotStartKeepsTheFileAndSaysSo)
{
    std::filesystem::remove(bin + "/uux");
    std::vector<int64_t> numbers;
    EXPECT_FALSE(Submit(Groups({"comp.test"}), numbers));
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].caption, "Send Error");
    EXPECT_EQ(prompter.boxes[0].text, "Could not run UUX to send the message (error 2).");
    EXPECT_EQ(ReadFile(article), text);
    EXPECT_FALSE(prompter.waitCursor);
}

// uux refusing the article is shown with its own words; the article stays
// for another try, and no group holds a copy that trying again would double.
TEST_F(TArticleSubmissionTest, UuxThatRefusesKeepsTheFileStoresNothingAndSaysWhy)
{
    const TScopedEnv refusal("FAKE_UUX_REFUSAL", "uux: nowhere: System not found");
    std::vector<int64_t> numbers;
    EXPECT_FALSE(Submit(Groups({"Demo.local", "comp.test"}), numbers));
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].caption, "Send Error");
    EXPECT_EQ(prompter.boxes[0].text,
              "There was a problem sending the message:\nuux: nowhere: System not found");
    EXPECT_EQ(ReadFile(article), text);
    EXPECT_EQ(ReadFile(GroupFile("Demo.local")), "");
    EXPECT_EQ(ReadFile(GroupFile("comp.test")), "");
    EXPECT_EQ(History(), "");
    EXPECT_FALSE(prompter.waitCursor);
}

// News takes one line end throughout: CR LF pairs become bare line feeds,
// a lone CR inside a line stays.
TEST(UseBareLineFeeds, MakesEveryLineEndALineFeed)
{
    TTempDir dir;
    const std::string file = dir / "article";
    WriteFile(file, "Subject: x\nContent-Type: Text/Plain\r\n\r\nline\rwith CR\r\r\nend");
    ASSERT_TRUE(UseBareLineFeeds(file.c_str()));
    EXPECT_EQ(ReadFile(file), "Subject: x\nContent-Type: Text/Plain\n\nline\rwith CR\nend");
    EXPECT_FALSE(UseBareLineFeeds((dir / "missing").c_str()));
}

// Reading one copy of a cross-posted article marks the other read through
// the history line posting wrote.
TEST_F(TArticleSubmissionTest, ReadingOneCopyMarksTheOtherRead)
{
    std::vector<int64_t> numbers;
    ASSERT_TRUE(Submit(Groups({"comp.test", "rec.test"}), numbers));
    TNewsFolderSet& spool = NewsOf(*set);
    TNewsFolder& comp = *spool.FindGroup("comp.test");
    TNewsFolder& rec = *spool.FindGroup("rec.test");
    spool.LoadArticles(comp);
    spool.LoadArticles(rec);
    comp.FindArticle(1)->MarkRead();
    spool.SaveReadState(comp);
    EXPECT_TRUE(rec.FindArticle(1)->IsRead());
}

} // namespace
