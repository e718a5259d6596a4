#pragma once

#include "store/summaries/TListMsg.h"

// Puts threaded summaries into list order (TListMsg::Compare): threads with
// new mail first, then by their latest message; the roots of one chain and
// the replies of one summary later first; every reply before what it
// answers. It takes time in proportion to n log n, where sorting the list
// with Compare would walk whole threads for each comparison.
void SortSummaries(TListMsgList& summaries);
