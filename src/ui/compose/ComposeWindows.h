#pragma once

#include "core/strings/String.h"

#include <memory>

class QWidget;
class TOutMsg;
class TRFC822Msg;

// Waiting for the compose windows (Send and Post) and the outgoing messages
// they edit: the main window opens them through these operations, which do
// nothing until the windows exist. Each returns whether a window opened.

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
// The Send window over a message made elsewhere (a draft opened again),
// which it then owns.
bool OpenSendWindow(QWidget* owner, std::unique_ptr<TOutMsg> message);
// The Post window over a new article, or a follow-up to source.
bool OpenPostWindow(QWidget* owner, TRFC822Msg* source);
// Builds the cancel control message for the user's own article and sends it;
// true when it was sent.
bool SendCancel(TRFC822Msg& article);
