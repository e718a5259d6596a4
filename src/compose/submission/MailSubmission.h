#pragma once

#include "core/strings/String.h"

class TOutMsg;
class TRFC822Msg;

// Handing mail to the transport program vormel-rmail, and holding drafts.

// The vormel-rmail beside the running program, else the name alone for a
// look-up on PATH.
String RmailProgram();
// Starts vormel-rmail on the file and waits until it has ended. True when it
// took the file; otherwise the problem has been shown (false).
bool SubmitMail(const SubString& path);
// The detail for the "problem sending" message from the end of the rmail
// log: ":\n" and the line after the last " RMAIL: " line without its first
// 12 characters and its line end, or "." when the log has none.
String RmailLogDetail(const SubString& logPath);

// Send: asks for the pass phrase of a message to be signed (cancelled: not
// handed over), assembles the message, splits it when it is large, hands it
// over and refreshes the main window's listings. SendResult::HandedOver or
// SendResult::NotHandedOver.
int SendMessage(TOutMsg& message);

// Writes the message as a new draft file in the Folders directory (the first
// free name of its draft prefix) and refreshes the drafts folder. Returns
// SendResult::HandedOver with path naming the draft file, or, when none
// could be written, shows the file error, leaves no file and returns
// SendResult::NotHandedOver.
int HoldDraft(TOutMsg& message, String& path);
// The first free draft file name for the prefix in the directory: the prefix
// shortened to leave room for the number, the number and ".tmp".
String DraftFileName(const SubString& directory, const SubString& prefix, unsigned number);

// Opens a draft again: a new outgoing message (an article for an article
// draft) from it in the compose window. The draft file stays until the
// message is sent or held again (DropOpenedDraft); a window given up leaves
// it where it was. False when no window opened.
bool OpenDraft(TRFC822Msg& draft);
// Deletes the draft file the message was opened from, if any, and refreshes
// the drafts folder.
void DropOpenedDraft(TOutMsg& message);
