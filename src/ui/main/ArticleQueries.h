#pragma once

class TRFC822Msg;

// What the main window asks of a listed message that may be a news article.

bool IsArticle(const TRFC822Msg& message);
// The user's own article, which the user may cancel.
bool IsOwnArticle(const TRFC822Msg& message);
// An article whose Followup-To is "poster": follow-ups go by mail.
bool FollowupToPoster(const TRFC822Msg& message);
