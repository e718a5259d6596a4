#pragma once

#include "core/strings/String.h"
#include "store/summaries/TListMsg.h"

#include <vector>

class TFolder;
class TFolderSet;
class TMailRuleSet;

// What the folder verbs share: the program's set-up up to its folder set,
// and a folder's message list as the main window shows it.

// Sets the time zone, the date formats and the settings file from the UUPC
// configuration, loads the address book and builds the folder set. False, with the error on stderr,
// when the configuration cannot be read.
bool BuildToolFolderSet(TFolderSet& set);
// The folder of a display name given in UTF-8, ASCII letter case ignored
// when no name matches exactly; null, with a message on stderr, when there
// is none.
TFolder* FindToolFolder(const TFolderSet& set, const char* displayName);
// Lists the folder afresh and returns its rows in list order, leaving out
// discarded messages, cancel control articles and expired articles.
std::vector<TListMsg*> ListRows(TFolderSet& set, TFolder& folder, TMailRuleSet& rules);
// Prints the row as the list verb does: mark, depth, date, sender and
// subject, separated by tabs, in UTF-8, and a line end.
void PrintListRow(const TListMsg& summary);
// Text in charset (the program's own when empty) as UTF-8 for printing,
// control characters made blanks: the tool's output has none but its own.
String ToolUtf8(const SubString& text, const SubString& charset);
