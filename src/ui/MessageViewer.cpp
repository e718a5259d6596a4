#include "ui/MessageViewer.h"

#include "store/StatusChanges.h"
#include "store/TListMsg.h"

bool ViewMessage(TListMsg& summary, bool)
{
    if (!summary.DisplayedMessage())
        return false;
    MarkSummaryRead(summary);
    return true;
}

void RaiseViewerOf(TListMsg&) {}
