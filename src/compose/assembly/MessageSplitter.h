#pragma once

#include "core/strings/String.h"

#include <cstdint>

class TOutMsg;

// The "Max Send Msg kB" of a user who set none: today's transports take
// messages of ten megabytes whole, and few readers join Message/Partial parts.
constexpr int DefaultMaxSendKb = 10240;

// The size above which outgoing mail is sent in Message/Partial parts: the
// "Max Send Msg kB" setting in bytes (values below 2 kB count as 2 kB, which
// leaves room for the part headers).
int64_t MaxSendBytes();

// A new id for the parts of one split message: quoted hexadecimal digits, "@"
// and the domain; unique within the process and across processes.
String NewPartialId(const SubString& domain);

// Hands the finished outgoing file to the message's Submit: whole when it is
// small enough, otherwise as Message/Partial parts, each a work file of its
// own. SendResult::HandedOver when every part was handed over; a failed part
// stops the rest. The outgoing file is gone afterwards in either case.
int SplitAndSubmit(TOutMsg& message, const SubString& path);
