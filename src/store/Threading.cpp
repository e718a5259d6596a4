/*
 * ThreadSummaries leaves the summaries as they are and makes no thread links.
 */
#include "store/Threading.h"

void ThreadSummaries(TListMsgList&) {}
