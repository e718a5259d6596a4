/*
 * Tests TNewsOutMsg as a new article, a follow-up and a draft, and TCancelMsg, using an article
 * file that the fixture writes. Article writes a fixed header, inserts extra header lines before
 * the blank line and loads the result as a TNewsMsg for the constructors to read. The tests check
 * the target groups, the subject, the references and the body each form takes from the article.
 */
#include "ComposeTestSupport.h"

#include "compose/message/TNewsOutMsg.h"
#include "news/articles/TNewsMsg.h"

namespace {

class TNewsOutMsgTest : public TComposeTest
{
protected:
    // extra must be empty or end in "\n"; otherwise the newline that follows ends its line, no
    // blank line is left, and the body would be read as a header.
    std::unique_ptr<TNewsMsg> Article(const std::string& extra)
    {
        WriteFile(dir / "article",
                  "From: Erik <erik@example.org>\nNewsgroups: comp.mail.uupc,rec.humor\n"
                  "Subject: UUPC\nMessage-ID: <uupc.21@example.org>\n"
                  "Summary: short\nKeywords: mail\n" +
                      extra + "\nHas anybody tried it?\n");
        auto article = std::make_unique<TNewsMsg>((dir / "article").c_str());
        article->Reload();
        return article;
    }
};

TEST_F(TNewsOutMsgTest, ANewArticleOffersNeitherPgpNor8Bit)
{
    TNewsOutMsg article;
    EXPECT_EQ(article.GetKind(), OutKind::Article);
    EXPECT_EQ(S(article.GetCaption()), "Post Article");
    EXPECT_EQ(S(article.GetDraftPrefix()), "ndrft000");
    // News articles offer neither PGP nor 8-bit, whereas a new TOutMsg offers both.
    EXPECT_FALSE(article.pgpAllowed || article.offer8Bit);
    // A new article starts with the same empty line and signature block as new mail.
    EXPECT_EQ(article.GetBodyText(), "\r\n\r\n-- \r\nSome Body\r\n");
}

TEST_F(TNewsOutMsgTest, AFollowUpGoesToFollowupToOrTheNewsgroups)
{
    auto plain = Article("");
    TNewsOutMsg followUp(*plain, TArticleForm::FollowUp);
    EXPECT_EQ(S(followUp.to), "comp.mail.uupc,rec.humor");
    EXPECT_EQ(S(followUp.subject), "Re: UUPC");
    EXPECT_EQ(S(followUp.references), "<uupc.21@example.org>");
    EXPECT_EQ(followUp.GetKind(), OutKind::FollowUp);
    EXPECT_EQ(S(followUp.GetCaption()), "Post Followup Article");
    // groups stays empty here because no newsgroup folders exist in the test home.
    EXPECT_TRUE(followUp.groups.empty());

    auto redirected = Article("Followup-To: comp.mail.misc\n");
    // A Followup-To header takes the place of Newsgroups as the target of a follow-up.
    EXPECT_EQ(S(TNewsOutMsg(*redirected, TArticleForm::FollowUp).to), "comp.mail.misc");
}

TEST_F(TNewsOutMsgTest, ADraftKeepsItsNewsFields)
{
    auto held = Article("");
    TNewsOutMsg draft(*held, TArticleForm::Draft);
    EXPECT_EQ(S(draft.to), "comp.mail.uupc,rec.humor");
    EXPECT_EQ(S(draft.summary), "short");
    EXPECT_EQ(S(draft.keywords), "mail");
    // A draft gets no signature appended, and its body line end becomes CR LF.
    EXPECT_EQ(draft.GetBodyText(), "Has anybody tried it?\r\n");
}

TEST_F(TNewsOutMsgTest, ACancelNamesTheArticle)
{
    auto posted = Article("");
    TCancelMsg cancel(*posted, {});
    EXPECT_EQ(S(cancel.subject), "cmsg cancel <uupc.21@example.org>");
    EXPECT_EQ(S(cancel.references), "<uupc.21@example.org>");
    // The sender is the configured user, not the article's author.
    EXPECT_EQ(S(cancel.from), "Some Body <user@kendra.example>");
    EXPECT_TRUE(cancel.groups.empty()); // no newsgroup folders to find
}

} // namespace
