#pragma once

class TOutMsg;

// What must hold before a message is written and handed over; each problem is
// shown to the user (an "Input Error" naming the entry, a "Send Error" naming
// the file) and nothing is sent.

// To and CC of mail are address lists, To with at least one address when
// one is required; their texts become the entries joined by ", ", aliases
// replaced.
bool CheckRecipients(TOutMsg& message, bool recipientRequired = true);
// Every attached file can still be read.
bool CheckAttachedFiles(const TOutMsg& message);
// Both checks, recipients first.
bool CheckBeforeSending(TOutMsg& message, bool recipientRequired = true);
