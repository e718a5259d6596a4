#pragma once

#include "core/strings/String.h"

#include <vector>

// The mail transport program vormel-rmail ("vormel-rmail -t -F FILE"): it
// hands the file to the system's mail submission command (VORMEL_SENDMAIL,
// split into words, the file on its standard input; "/usr/sbin/sendmail -t
// -oi" when unset). When the command accepted the message the file is
// removed; otherwise it stays and two lines go into SpoolDir/rmail.log: the
// reason after " RMAIL: ", then a 12-character time stamp and the first line
// the command wrote to its standard error. Returns the exit status: 0 taken,
// 1 not taken, 2 for a usage mistake.
int RunRmail(const std::vector<String>& arguments);

// The mail submission command when neither the settings nor VORMEL_SENDMAIL
// name one.
constexpr char DefaultSendmailCommand[] = "/usr/sbin/sendmail -t -oi";
// The log vormel-rmail writes its failures to: SpoolDir/rmail.log.
String RmailLogPath();

// The first line of text read from fd until it ends, without its line end,
// at most 253 characters; the rest is read and dropped.
String FirstLineOf(int fd);
