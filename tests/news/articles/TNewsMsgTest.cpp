/*
 * Tests TNewsMsg and its posted and draft variants on articles read the way the spool stores them.
 * FromSpool places the article between an earlier and a later article in one group file, each
 * closed by an @@@@END line, and reads it from its byte offset, so parsing must stop at that end
 * line, not at the end of the file. The cases cover the header accessors, the view, cancel and
 * other control messages, expiry, the listed subject, handing over read numbers, the deletion
 * rules and recognising the user's own articles.
 */
#include "NewsTestSupport.h"

#include "core/dates/DateTime.h"
#include "mime/entities/TTextViewBuilder.h"
#include "mime/streams/ihstream.h"
#include "news/articles/TNewsDraftMsg.h"
#include "news/articles/TNewsMsg.h"
#include "news/articles/TNewsSentMsg.h"

#include <memory>
#include <sstream>

namespace {

class TNewsMsgTest : public TStoreTest
{
protected:
    // Reads the article as the spool holds it: in a group file at an offset.
    std::unique_ptr<TNewsMsg> FromSpool(const std::string& article, bool isNew = true)
    {
        const std::string file = dir / "GROUP";
        const std::string before = "Path: x\n\nan earlier article\n@@@@END\n";
        WriteFile(file, before + article + "@@@@END\n" + Article("next", "next"));
        // before.size() is the offset of the article's first byte; 7 is the article number that
        // ArticleNumber reports, and isNew makes the article incoming and unread.
        auto message = std::make_unique<TNewsMsg>(file.c_str(), before.size(), 7, isNew);
        ifhstream in(file.c_str());
        message->ReadFromSpool(in);
        return message;
    }

    // Builds an Expires header relative to the current time in day, month, year order, so the
    // expiry cases do not depend on the clock.
    static std::string ExpiresIn(long seconds)
    {
        return "Expires: " + S(FormatTime(AddSeconds(Now(), seconds), "%d %m %Y %H:%M:%S")) + "\n";
    }
};

TEST_F(TNewsMsgTest, AnArticleOfTheSpoolEndsAtTheEndLine)
{
    // The body line starting with @@@@ is not the end line and must stay part of the article.
    const std::string article =
        Article("a@x", "Subject one", "Followup-To: poster\nKeywords:  k1 \nSummary: s\n",
                "body line\n@@@@ is no end line\n");
    const auto message = FromSpool(article);
    EXPECT_EQ(S(message->Subject()), "Subject one");
    EXPECT_EQ(S(message->Newsgroups()), "comp.test");
    // The blanks around the keyword are trimmed away.
    EXPECT_EQ(S(message->Keywords()), "k1");
    EXPECT_TRUE(message->FollowupToPoster());
    EXPECT_EQ(message->ArticleNumber(), 7);
    EXPECT_TRUE(message->IsIncoming());
    EXPECT_FALSE(message->IsRead());

    message->CreateBody();
    std::ostringstream out;
    message->CopyRawTo(out);
    // The raw copy ends before the article's last newline, the one that comes just before the
    // @@@@END line.
    EXPECT_EQ(out.str(), article.substr(0, article.size() - 1));
}

TEST_F(TNewsMsgTest, TheViewNamesTheNewsgroupsInsteadOfAnEmptyTo)
{
    const auto message = FromSpool(Article("a@x", "Subject one", "", "body\n"));
    TTextViewBuilder view;
    message->ViewInto(view, nullptr);
    const std::string& shown = view.Text();
    EXPECT_NE(shown.find("header Newsgroups: comp.test\n"), std::string::npos) << shown;
    // Without a To header the view shows Newsgroups in its place, and nothing named To appears.
    EXPECT_EQ(shown.find("header To:"), std::string::npos) << shown;

    const auto mailed = FromSpool(Article("b@x", "Subject two", "To: anna@example.org\n", "b\n"));
    TTextViewBuilder both;
    mailed->ViewInto(both, nullptr);
    const size_t groups = both.Text().find("header Newsgroups: comp.test\n");
    const size_t to = both.Text().find("header To: anna@example.org\n");
    // With a To header both appear, Newsgroups first.
    EXPECT_TRUE(groups != std::string::npos && to != std::string::npos && groups < to)
        << both.Text();
}

TEST_F(TNewsMsgTest, CancelsAndOtherControlMessages)
{
    const auto cancel =
        FromSpool(Article("c@x", "cmsg cancel <a@x>", "Control:  cancel  <A@X> \n"));
    EXPECT_TRUE(cancel->IsCancelControl());
    EXPECT_EQ(S(cancel->CancelledMessageId()), "<A@X>");
    // A cancel counts as read at once, so it never shows as new.
    EXPECT_TRUE(cancel->IsRead());
    const auto target = FromSpool(Article("a@x", "hello"));
    const auto other = FromSpool(Article("b@x", "hello"));
    // Cancels compares the id without regard to case, as <A@X> against a@x shows; it is false for
    // null, for a message that is no cancel, and for an article from another sender.
    EXPECT_TRUE(cancel->Cancels(target.get()));
    EXPECT_FALSE(cancel->Cancels(other.get()));
    EXPECT_FALSE(cancel->Cancels(nullptr));
    EXPECT_FALSE(target->Cancels(cancel.get()));
    const auto foreign = FromSpool(WithSender(Article("a@x", "hello"), "Mallory <m@evil.example>"));
    EXPECT_FALSE(cancel->Cancels(foreign.get()));

    const auto newgroup = FromSpool(Article("n@x", "cmsg newgroup", "Control: newgroup alt.x\n"));
    EXPECT_EQ(newgroup->ControlKind(), TNewsMsg::OtherControl);
    EXPECT_FALSE(newgroup->IsCancelControl());
    // Control messages other than cancels stay unread until their expiry date has passed.
    EXPECT_FALSE(newgroup->IsRead());
    const auto expiredControl = FromSpool(
        Article("m@x", "cmsg rmgroup", ExpiresIn(-7 * 86400) + "Control: rmgroup alt.x\n"));
    EXPECT_TRUE(expiredControl->IsRead());
}

TEST_F(TNewsMsgTest, Expiry)
{
    // Seven days past Expires counts as expired, but one hour past does not; an article without
    // Expires, or with a value that is no date, never expires.
    EXPECT_TRUE(FromSpool(Article("a", "s", ExpiresIn(-7 * 86400)))->IsExpired());
    EXPECT_FALSE(FromSpool(Article("a", "s", ExpiresIn(7 * 86400)))->IsExpired());
    // A day of grace after the expiry date.
    EXPECT_FALSE(FromSpool(Article("a", "s", ExpiresIn(-3600)))->IsExpired());
    EXPECT_FALSE(FromSpool(Article("a", "s"))->IsExpired());
    EXPECT_FALSE(FromSpool(Article("a", "s", "Expires: never\n"))->IsExpired());
}

TEST_F(TNewsMsgTest, ListSubject)
{
    struct Case
    {
        const char* subject;
        const char* summary;
        const char* listed;
    };
    // The Summary header replaces the subject only when the subject starts with Re: in any case;
    // otherwise, or with no summary, the subject is listed as it is.
    for (const Case& c :
         {Case{"Re: question", "the answer", "the answer"},
          Case{"RE: question", "the answer", "the answer"},
          Case{"question", "the answer", "question"}, Case{"Re: question", "", "Re: question"}}) {
        const std::string extra = *c.summary ? std::string("Summary: ") + c.summary + "\n" : "";
        EXPECT_EQ(S(FromSpool(Article("a", c.subject, extra))->GetListSubject()), c.listed)
            << c.subject;
    }
}

TEST_F(TNewsMsgTest, ReceivedArticlesAreNeverDeleted)
{
    const auto message = FromSpool(Article("a", "s"));
    // Received articles cannot be deleted, and MarkDeleted leaves them undeleted.
    EXPECT_FALSE(message->CanDelete());
    message->MarkDeleted();
    EXPECT_FALSE(message->IsDeleted());
    int index = -1;
    // For someone else's article the popup index is 1; the next test shows that own articles get
    // 2.
    EXPECT_EQ(message->GetPopupMenu(index), 44);
    EXPECT_EQ(index, 1);
}

TEST_F(TNewsMsgTest, OwnArticles)
{
    struct Case
    {
        const char* from;
        bool own;
    };
    // An article is own only when the address matches the user's without regard to case and a
    // display name is given, in either the Name <address> or <address> (Name) form; a bare
    // address, another user or an unclosed address is not own.
    for (const Case& c :
         {Case{"Some Body <USER@Kendra.Example>", true},
          Case{"<user@kendra.example> (Some Body)", true}, Case{"user@kendra.example", false},
          Case{"Other <other@kendra.example>", false}, Case{"<user@kendra", false}}) {
        const auto message = FromSpool("From: " + std::string(c.from) + "\nSubject: s\n\nbody\n");
        EXPECT_EQ(message->IsOwnArticle(), c.own) << c.from;
        int index = -1;
        message->GetPopupMenu(index);
        EXPECT_EQ(index, c.own ? 2 : 1);
    }
}

TEST_F(TNewsMsgTest, TakeReadNumberOnlyForArticlesReadNow)
{
    String text;
    const auto unread = FromSpool(Article("a", "s"));
    // An unread article hands over nothing.
    unread->TakeReadNumber(text);
    EXPECT_TRUE(text.IsEmpty());

    const auto readNow = FromSpool(Article("a", "s"));
    readNow->MarkRead();
    // An article read in this session writes its number and a blank into text and stops being
    // incoming.
    readNow->TakeReadNumber(text);
    EXPECT_EQ(S(text), "7 ");
    EXPECT_FALSE(readNow->IsIncoming());
    // The second call leaves text empty, so each number is handed over once.
    readNow->TakeReadNumber(text);
    EXPECT_TRUE(text.IsEmpty());
}

TEST_F(TNewsMsgTest, ArticlesOfTheirOwnListByTheirGroups)
{
    const std::string article =
        "From: Some Body <user@kendra.example>\nNewsgroups: comp.test,alt.x\n"
        "Subject: posted\n\nbody\n";
    WriteFile(dir / "data", article);
    WriteFile(dir / "command", "");
    WriteFile(dir / "execute", "");
    // A posted article consists of three spool files, command, data and execute, and DeleteFiles
    // removes all three.
    TNewsSentMsg sent((dir / "command").c_str(), (dir / "data").c_str(), (dir / "execute").c_str());
    EXPECT_EQ(S(sent.SenderDisplay()), "To: comp.test,alt.x");
    EXPECT_TRUE(sent.IsOneMessageFile());
    // A posted article comes from no group, so its number is 0, and unlike a received article it
    // can be deleted.
    EXPECT_EQ(sent.ArticleNumber(), 0);
    EXPECT_TRUE(sent.CanDelete());
    sent.MarkDeleted();
    EXPECT_TRUE(sent.IsDeleted());
    sent.DeleteFiles();
    for (const char* name : {"data", "command", "execute"})
        EXPECT_FALSE(std::filesystem::exists(dir / name)) << name;

    WriteFile(dir / "NDRFT001.TMP", article);
    TNewsDraftMsg draft((dir / "NDRFT001.TMP").c_str());
    // The draft's headers are known only after Reload has read the file.
    ASSERT_TRUE(draft.Reload());
    EXPECT_EQ(S(draft.SenderDisplay()), "To: comp.test,alt.x");
    EXPECT_FALSE(draft.IsMailDraft());
    EXPECT_TRUE(draft.CanDelete());
    draft.DeleteFiles();
    EXPECT_FALSE(std::filesystem::exists(dir / "NDRFT001.TMP"));
}

} // namespace
