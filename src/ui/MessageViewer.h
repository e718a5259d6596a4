#pragma once

class TListMsg;

// Waiting for the message viewer window (TViewMessageFrm): viewing a listed
// message. Until the window exists the message is only marked read, as
// viewing it would. False, with the pending error set, when it cannot be shown.
bool ViewMessage(TListMsg& summary, bool viewRaw);
// Shows and raises a viewer window a mail rule opened for the message;
// nothing while there are no viewer windows.
void RaiseViewerOf(TListMsg& summary);
