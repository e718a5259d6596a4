/*
 * Builds a forward: the received message travels whole as its one attachment, described by its
 * decoded subject, under a "FWD: " subject.
 */
#include "compose/message/TForwardMsg.h"

#include "mime/codecs/EncodedWords.h"
#include "mime/message/TRFC822Msg.h"

TForwardMsg::TForwardMsg(TRFC822Msg& received)
    : TOutMsg(new TAttachedMessage(received, HeaderTextToUtf8(received.Subject())),
              "FWD: " + received.Subject())
{
}

int TForwardMsg::GetKind() const
{
    return OutKind::Forward;
}

String TForwardMsg::GetCaption() const
{
    return "Forward Message";
}
