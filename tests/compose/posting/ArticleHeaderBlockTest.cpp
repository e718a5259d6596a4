#include "compose/posting/ArticleHeaderBlock.h"
#include "compose/assembly/OutgoingFile.h"
#include "compose/message/TNewsOutMsg.h"
#include "mime/codecs/EncodedWords.h"
#include "news/articles/TNewsMsg.h"
#include "store/StoreTestSupport.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>

namespace {

class TArticleHeaderBlockTest : public TStoreTest
{
protected:
    void SetUp() override
    {
        TStoreTest::SetUp();
        Configure("Organization=Kendra Electronic Wonderworks\n");
    }

    // The text with the varying Date and Message-ID values made fixed.
    static std::string Steady(const std::string& text)
    {
        return std::regex_replace(
            std::regex_replace(text, std::regex("(Date|Expires): [^\n]* GMT\n"), "$1: D\n"),
            std::regex("<[0-9a-f]+@kendra\\.example>"), "<ID>");
    }
};

// Articles made within one second, an article and its cancel among them,
// must not share a Message-ID: a news server drops the second as a duplicate.
TEST_F(TArticleHeaderBlockTest, MessageIdsDifferWithinOneSecond)
{
    std::set<std::string> ids;
    for (int i = 0; i < 1000; ++i) {
        const std::string id = S(NewArticleMessageId());
        ASSERT_TRUE(std::regex_match(id, std::regex("<[0-9a-f]+@kendra\\.example>"))) << id;
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 1000u);
}

// Greenwich time as it is, whatever the zone and the season.
TEST_F(TArticleHeaderBlockTest, DatesAreGreenwichTime)
{
    const TScopedZone zone("Europe/Berlin");
    EXPECT_EQ(S(ArticleDateText(1796990400)), "Fri, 11 Dec 2026 12:00:00 GMT");
    EXPECT_EQ(S(ArticleDateText(1783684800)), "Fri, 10 Jul 2026 12:00:00 GMT");
}

// Every field in its place with bare line feeds; the optional ones only
// when set, and a Summary put into encoded words unless it holds some.
TEST_F(TArticleHeaderBlockTest, ArticleHeaderBlock)
{
    TNewsOutMsg article;
    article.from = "Some Body <user@kendra.example>";
    article.to = "comp.mail.uupc,Kendra.local";
    article.subject = "Re: UUPC";
    article.summary = "K\xF6rt";
    article.summaryCharset = "ISO-8859-2";
    article.keywords = "uupc";
    article.references = "<a@b> <c@d>";
    article.expires = 1796990400;
    std::ostringstream out;
    ASSERT_TRUE(article.WriteHeaders(out));
    EXPECT_EQ(Steady(out.str()), "Path: kendra!user\n"
                                 "From: Some Body <user@kendra.example>\n"
                                 "Newsgroups: comp.mail.uupc,Kendra.local\n"
                                 "Subject: Re: UUPC\n"
                                 "Summary: " +
                                     S(EncodeHeaderText("K\xF6rt", "ISO-8859-2")) +
                                     "\n"
                                     "Date: D\n"
                                     "Organization: Kendra Electronic Wonderworks\n"
                                     "Keywords: uupc\n"
                                     "Message-ID: <ID>\n"
                                     "References: <a@b> <c@d>\n"
                                     "Expires: D\n"
                                     "X-Mailer: Vormel\n"
                                     "MIME-Version: 1.0\n");
    EXPECT_NE(out.str().find("Message-ID: " + S(article.messageId) + "\n"), std::string::npos);

    TNewsOutMsg plain;
    plain.summary = "=?KOI8-R?Q?x?=";
    std::ostringstream second;
    plain.WriteHeaders(second);
    EXPECT_NE(second.str().find("Summary: =?KOI8-R?Q?x?=\n"), std::string::npos);
    EXPECT_EQ(second.str().find("Keywords"), std::string::npos);
    EXPECT_EQ(second.str().find("Expires"), std::string::npos);
    EXPECT_EQ(second.str().find("References"), std::string::npos);
}

// The whole article, its folded fields, content headers, body and
// attachments alike, ends its lines in bare line feeds: a news server would
// keep a CR as part of the line.
TEST_F(TArticleHeaderBlockTest, AnAssembledArticleEndsEveryLineInALineFeed)
{
    WriteFile(dir / "notes.txt", "first\r\nsecond\r\n");
    TNewsOutMsg article;
    article.to = "comp.mail.uupc";
    article.subject = "A subject long enough to be folded onto a second line when the "
                      "header block is written out";
    article.SetBody("line one\r\nline two\r\n");
    article.attachments.AddTail(new TAttachedFile((dir / "notes.txt").c_str(), false));
    String path;
    ASSERT_EQ(AssembleOutgoingFile(article, path), SendResult::HandedOver);
    const std::string text = ReadFile(S(path));
    std::remove(path.CStr());
    EXPECT_EQ(text.find('\r'), std::string::npos) << text;
    EXPECT_NE(text.find("\n\t"), std::string::npos) << text;
    EXPECT_NE(text.find("\nContent-Type: Text/Plain"), std::string::npos) << text;
    EXPECT_NE(text.find("\nline one\nline two\n"), std::string::npos) << text;
}

// The cancel's Subject, Control and body line all name the cancelled article.
TEST_F(TArticleHeaderBlockTest, CancelArticle)
{
    WriteFile(dir / "own",
              "From: Some Body <user@kendra.example>\nNewsgroups: comp.test, "
              "Kendra.local,,gone.group\nSubject: x\nMessage-ID: <own.1@kendra>\n\nx\n");
    TNewsMsg own((dir / "own").c_str());
    own.Reload();
    TCancelMsg cancel(own, {});
    std::ostringstream out;
    WriteCancelArticle(cancel, out);
    EXPECT_EQ(Steady(out.str()), "Path: kendra!user\n"
                                 "From: Some Body <user@kendra.example>\n"
                                 "Newsgroups: comp.test, Kendra.local,,gone.group\n"
                                 "Subject: cmsg cancel <own.1@kendra>\n"
                                 "Date: D\n"
                                 "Control: cancel <own.1@kendra>\n"
                                 "Message-ID: <ID>\n"
                                 "X-Mailer: Vormel\n"
                                 "Approved: Some Body <user@kendra.example>\n"
                                 "Lines: 1\n"
                                 "\n"
                                 "cancel <own.1@kendra>\n");
}

} // namespace
