/*
 * Checks that each status change applies to the summary's displayed message before handing it to
 * the summary.
 */
#include "store/folders/StatusChanges.h"

#include "mime/message/TRFC822Msg.h"
#include "store/folders/TFolder.h"
#include "store/summaries/TListMsg.h"

bool MarkSummaryRead(TListMsg& summary)
{
    return summary.MarkRead();
}

bool DeleteSummary(TListMsg& summary)
{
    TRFC822Msg* message = summary.DisplayedMessage();
    // A message already deleted or discarded, or one that refuses deletion, is left alone.
    if (!message || message->IsDeleted() || message->IsDiscarded() || !message->CanDelete())
        return false;
    summary.MarkDeleted();
    return true;
}

bool MoveSummary(TListMsg& summary, const TFolder& source, TFolder& target)
{
    if (!summary.DisplayedMessage() || !target.AcceptsMoveFrom(&source))
        return false;
    summary.MoveTo(&target);
    summary.MarkRead();
    return true;
}

bool UndoSummary(TListMsg& summary)
{
    const TRFC822Msg* message = summary.DisplayedMessage();
    // Only a pending delete or a pending move is something to cancel.
    if (!message || (!message->IsDeleted() && !message->MoveTarget()))
        return false;
    summary.Undo();
    return true;
}
