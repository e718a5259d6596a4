#include "compose/posting/ArticleHeaders.h"
#include "store/StoreTestSupport.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace {

using TArticleHeadersTest = TStoreTest;

// Articles made within one second, an article and its cancel among them,
// must not share a Message-ID: a news server drops the second as a duplicate.
TEST_F(TArticleHeadersTest, MessageIdsDifferWithinOneSecond)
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
TEST_F(TArticleHeadersTest, DatesAreGreenwichTime)
{
    const TTimeZone saved = TimeZone();
    SetTimeZone(ParseTimeZone("CET-1CEST"));
    EXPECT_EQ(S(ArticleDateText(1796990400)), "Fri, 11 Dec 2026 12:00:00 GMT");
    EXPECT_EQ(S(ArticleDateText(1783684800)), "Fri, 10 Jul 2026 12:00:00 GMT");
    SetTimeZone(saved);
}

} // namespace
