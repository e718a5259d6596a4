#include "ui/viewer/MessageViewer.h"

#include "store/summaries/TListMsg.h"

bool ViewMessage(TListMsg& summary, bool)
{
    return summary.DisplayedMessage() != nullptr;
}

void RaiseViewerOf(TListMsg&) {}
