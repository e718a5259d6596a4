#pragma once

class TRFC822Msg;

// Waiting for news articles: what the main window asks of a message that may
// be an article. Until articles exist no message is one.

bool IsArticle(const TRFC822Msg& message);
// The user's own article, which the user may cancel.
bool IsOwnArticle(const TRFC822Msg& message);
// Its Followup-To is "poster": follow-ups go by mail.
bool FollowupToPoster(const TRFC822Msg& message);
