#pragma once

#include "core/strings/String.h"

#include <cstdint>
#include <vector>

class TNewsFolder;

// Hands an article file over, for articles and cancels alike: stores it into
// each group in turn, notes the copies of an article that several groups
// took in the news history, and starts uux to pass it to the news server when
// a group beyond this system took it. numbers gets each group's article
// number, negative where the group did not take it. False only when uux could
// not be started: the message is shown and the file stays. Otherwise the file
// is deleted, even when no group took the article; what uux does with it is
// not examined.
bool SubmitArticle(const std::vector<TNewsFolder*>& groups, const SubString& messageId,
                   const SubString& path, std::vector<int64_t>& numbers);
