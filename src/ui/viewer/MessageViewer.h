#pragma once

class TListMsg;
class TViewable;

// Views a listed message in its viewer window (raised when it has one
// already) and marks it read. False, with the pending error set, when it
// cannot be shown.
bool ViewMessage(TListMsg& summary, bool viewRaw);
// Shows and raises the viewer window of a listed message, if it has one.
void RaiseViewerOf(TListMsg& summary);
// Opens the viewer of an entity hidden and shows it once the program is
// idle (a mail rule opens viewers while a folder is listed); an entity
// that has a viewer already gets it shown again.
void OpenViewerWhenIdle(TViewable& entity);
