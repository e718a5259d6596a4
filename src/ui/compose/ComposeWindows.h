#pragma once

#include "core/strings/String.h"

#include <memory>

class QWidget;
class TOutMsg;
class TRFC822Msg;
struct TMailtoFields;

// The compose windows (Send and Post) over the outgoing messages they edit.
// One is open at a time: while one is, each of these brings it to the front
// instead and returns false. Each returns whether a window opened. The
// windows belong to the main window when there is one, else to the owner.

// What the Send window is opened on.
enum class TSendKind
{
    New,      // an empty message
    Reply,    // a reply to the source message
    Forward,  // the source message forwarded
    Resend,   // a copy of the user's own source message
    FileSend, // a message carrying the file as its one attachment
};

// The Send window over a new outgoing message of that kind; source is the
// selected message (null for New and FileSend), filePath the file to send.
bool OpenSendWindow(QWidget* owner, TSendKind kind, TRFC822Msg* source,
                    const SubString& filePath = SubString());
// The Send window over a message made elsewhere (a mail link of a viewed
// message), which it then owns.
bool OpenSendWindow(QWidget* owner, std::unique_ptr<TOutMsg> message);
// The Send window over a new message opened by a mail link ("vormel
// mailto:..."): its recipient, CC, subject and body fields start with what
// the link gives, the body before the signature.
bool OpenSendWindow(QWidget* owner, const TMailtoFields& fields);
// The Post window over a new article, or a follow-up to the article source.
bool OpenPostWindow(QWidget* owner, TRFC822Msg* source);
// The Post window over an article made elsewhere (a draft opened again),
// which it then owns.
bool OpenPostWindow(QWidget* owner, std::unique_ptr<TOutMsg> message);
// Builds the cancel control message for the user's own article and sends it;
// true when it was sent.
bool SendCancel(TRFC822Msg& article);
