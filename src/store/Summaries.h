#pragma once

#include "core/TDblList.h"
#include "store/TListMsg.h"

class TFolder;
class TRFC822Msg;

// Appends the summaries of messages, taken in their order, to list: one per
// message for now. folder is what the summaries belong to before mail rules
// are applied.
void AddSummaries(TFolder* folder, const TDblList<TRFC822Msg>& messages, TListMsgList& list);
