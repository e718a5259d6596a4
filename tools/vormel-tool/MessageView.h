#pragma once

#include "mime/entities/BuildView.h"
#include "mime/entities/TTextViewBuilder.h"

class TMessageBase;
class TFolderSet;
class TRFC822Msg;

// What the show, save and view verbs share: the message of a folder row, and the
// view the viewer would build for it.

// Runs fn with the message of row (1-based, list order; text as given on the
// command line) of the folder of that display name. False, with a message on
// stderr, when there is no such folder or row.
bool WithFolderMessage(const char* folder, const char* row, void (*fn)(TRFC822Msg&, void*),
                       void* context);
// The same, handing fn the folder set the row was listed from too.
bool WithFolderRow(const char* folder, const char* row, void (*fn)(TRFC822Msg&, TFolderSet&, void*),
                   void* context);
// Reads a command-line number of at least 1; false, with a message naming
// what the number stands for on stderr, when the text is not one.
bool ParsePositiveNumber(const char* text, const char* what, long& number);
// The item-th (1-based) entity the view registered; null, with a message
// saying what could not be done with it on stderr, when there is none.
TMessageBase* RegisteredItem(const TTextViewBuilder& view, long item, const char* action);
// Writes the pending error's text to stderr and clears it; false when none was pending.
bool PrintPendingError();
