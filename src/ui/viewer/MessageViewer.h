#pragma once

class TListMsg;

// Waiting for the message viewer window (TViewMessageFrm): viewing a listed
// message, which also marks it read. Until the window exists nothing is
// shown and the message stays as it is. False, with the pending error set,
// when it cannot be shown.
bool ViewMessage(TListMsg& summary, bool viewRaw);
// Shows and raises a viewer window a mail rule opened for the message;
// nothing while there are no viewer windows.
void RaiseViewerOf(TListMsg& summary);
