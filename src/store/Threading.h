#pragma once

#include "store/TListMsg.h"

// Links the summaries of a listing into reply threads.
void ThreadSummaries(TListMsgList& summaries);
