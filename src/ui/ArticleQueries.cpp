/*
 * Each query ignores its message and returns false for every message.
 */
#include "ui/ArticleQueries.h"

bool IsArticle(const TRFC822Msg&)
{
    return false;
}

bool IsOwnArticle(const TRFC822Msg&)
{
    return false;
}

bool FollowupToPoster(const TRFC822Msg&)
{
    return false;
}
