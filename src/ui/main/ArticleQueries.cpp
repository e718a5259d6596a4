/*
 * Answers the main window's news questions by casting the message to a news article. Any other
 * message is not an article, and all three answer false for it.
 */
#include "ui/main/ArticleQueries.h"

#include "news/articles/TNewsMsg.h"

bool IsArticle(const TRFC822Msg& message)
{
    return dynamic_cast<const TNewsMsg*>(&message) != nullptr;
}

bool IsOwnArticle(const TRFC822Msg& message)
{
    const auto* article = dynamic_cast<const TNewsMsg*>(&message);
    return article && article->IsOwnArticle();
}

bool FollowupToPoster(const TRFC822Msg& message)
{
    const auto* article = dynamic_cast<const TNewsMsg*>(&message);
    return article && article->FollowupToPoster();
}
