#pragma once

#include "core/strings/String.h"

#include <cstdint>
#include <vector>

class TNewsFolder;

// Rewrites the file with bare line feeds for line ends throughout; false
// when it could not be read or written.
bool UseBareLineFeeds(const SubString& path);

// Hands an article file over, for articles and cancels alike: starts uux to
// pass it to the news server when a chosen group lies beyond this system,
// then stores it into each group in turn and notes the copies of an article
// that several groups took in the news history. numbers gets each group's
// article number, negative where the group did not take it. False, with the
// problem shown and the file left in place, when uux could not be started or
// did not take the file (then no group got it), or when nothing was
// transmitted and no group took it; otherwise the file is deleted.
bool SubmitArticle(const std::vector<TNewsFolder*>& groups, const SubString& messageId,
                   const SubString& path, std::vector<int64_t>& numbers);
