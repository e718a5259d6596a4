/*
 * A message counts as viewable only when its summary already has a displayed message; raising a
 * viewer does nothing.
 */
#include "ui/MessageViewer.h"

#include "store/TListMsg.h"

bool ViewMessage(TListMsg& summary, bool)
{
    return summary.DisplayedMessage() != nullptr;
}

void RaiseViewerOf(TListMsg&) {}
