/*
 * Appends one new summary per message to the listing, in the messages' order.
 */
#include "store/Summaries.h"

#include "mime/TRFC822Msg.h"

void AddSummaries(TFolder* folder, const TDblList<TRFC822Msg>& messages, TListMsgList& list)
{
    for (TRFC822Msg* message : messages)
        list.AddTail(new TListMsg(folder, message));
}
