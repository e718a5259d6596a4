/*
 * Checks that a folder set built with newsgroup folders sorts outgoing items by their content. An
 * outbox job whose data file has Newsgroups and no To becomes a TNewsSentMsg, and an NDRFT draft
 * with Newsgroups becomes a TNewsDraftMsg. Both show "To:" plus their groups where mail shows a
 * sender, while the mail job and the DRAFT file stay ordinary mail.
 */
#include "NewsTestSupport.h"

#include "news/articles/TNewsDraftMsg.h"
#include "news/articles/TNewsSentMsg.h"
#include "news/spool/TNewsgroupFolders.h"
#include "rules/TMailRuleSet.h"
#include "store/folders/TDrafts.h"
#include "store/folders/TFolderSet.h"
#include "store/folders/TOutBox.h"

namespace {

using PostedArticlesTest = TStoreTest;

// Articles waiting in the outbox and article drafts are news articles that
// list by their newsgroups; mail jobs and mail drafts stay mail.
TEST_F(PostedArticlesTest, OutboxJobsWithoutToAndArticleDraftsAreArticles)
{
    // Each C. file holds a command line naming a D. data file in the spool; the two jobs differ
    // only in carrying Newsgroups or To.
    WriteFile(spool + "/hub/C/C.article", "S D.article D.article user -\n");
    WriteFile(spool + "/D.article", "From: Some Body <user@kendra.example>\nNewsgroups: comp.misc\n"
                                    "Subject: posted\n\nbody\n");
    WriteFile(spool + "/hub/C/C.mail", "S D.mail D.mail user -\n");
    WriteFile(spool + "/D.mail", "From: Some Body <user@kendra.example>\nTo: anna@example.org\n"
                                 "Subject: mailed\n\nbody\n");
    WriteFile(Folder("NDRFT000.TMP"), "Newsgroups: comp.misc\r\nSubject: held\r\n\r\n");
    WriteFile(Folder("DRAFT000.TMP"), "To: anna@example.org\r\nSubject: mail\r\n\r\n");
    TFolderSet set(std::make_unique<TNewsgroupFolders>());
    set.BuildFolderSet();

    int articles = 0;
    for (TRFC822Msg* message : set.OutBox()->Items()) {
        if (auto* article = dynamic_cast<TNewsSentMsg*>(message)) {
            ++articles;
            EXPECT_EQ(S(article->Subject()), "posted");
            // An article lists by its newsgroups rather than by a recipient.
            EXPECT_EQ(S(article->SenderDisplay()), "To: comp.misc");
        } else {
            EXPECT_EQ(S(message->Subject()), "mailed");
        }
    }
    EXPECT_EQ(articles, 1);
    // Both jobs stay in the outbox; only their message class differs.
    EXPECT_EQ(set.OutBox()->Items().Count(), 2u);

    ASSERT_EQ(set.Drafts()->Items().Count(), 2u);
    // The mail draft lists first and is no article; the news draft is the second item.
    EXPECT_EQ(dynamic_cast<TNewsDraftMsg*>(set.Drafts()->Items().ItemAt(0)), nullptr);
    auto* draft = dynamic_cast<TNewsDraftMsg*>(set.Drafts()->Items().ItemAt(1));
    ASSERT_NE(draft, nullptr);
    EXPECT_EQ(S(draft->SenderDisplay()), "To: comp.misc");
    EXPECT_FALSE(draft->IsMailDraft());
}

} // namespace
