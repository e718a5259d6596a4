#pragma once

class TFolder;
class TListMsg;

// The status changes the user makes to a listed summary. Each is false when
// it does not apply and then changes nothing; the files follow at the commit.

// Marks the message read (a receipt goes first where one is asked for).
bool MarkSummaryRead(TListMsg& summary);
// Marks the message deleted, cancelling a pending move.
bool DeleteSummary(TListMsg& summary);
// Gives the message a pending move to target (cancelling a pending delete)
// and marks it read, when target takes messages from source.
bool MoveSummary(TListMsg& summary, const TFolder& source, TFolder& target);
// Cancels a pending delete or move.
bool UndoSummary(TListMsg& summary);
