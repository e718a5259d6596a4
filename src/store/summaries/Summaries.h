#pragma once

#include "core/lists/TDblList.h"
#include "store/summaries/TListMsg.h"

class TFolder;
class TFolderResolver;
class TRFC822Msg;

// Appends the summaries of a folder file's messages, in file order, to list.
// A Message/Partial message goes to the first summary in list that takes it
// as a part (TListMsg::AddPart), or else to a new collector appended for it;
// every other message gets a summary of its own. The new summaries have
// folder as their folder.
void AddSummaries(TFolder* folder, const TDblList<TRFC822Msg>& messages, TListMsgList& list);

// The listing pass over list: hands every summary to the resolver and keeps
// those it leaves in the listing of listingFolder; the others are destroyed.
void KeepResolved(TListMsgList& list, TFolderResolver& resolver, const TFolder* listingFolder);
