#pragma once

#include "core/strings/String.h"

// The pending error: set by an operation that cannot report at once, shown once
// by the command that started it. One per process, as the program has one user
// interface thread.

// Records a string-table number and the text for its "%s".
void SetPendingError(int textId, const SubString& text = SubString());
int PendingErrorId();
const String& PendingErrorText();
void ClearPendingError();
// The pending error's formatted text (empty when none is pending).
String PendingErrorMessage();
// Shows the pending error in an error box captioned with the product name and
// clears it; false when none was pending.
bool ReportPendingError();
