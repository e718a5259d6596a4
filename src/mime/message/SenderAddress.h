#pragma once

#include "core/strings/String.h"

class TRFCMessage;

// The address proper of the From field of the message that holds entity: the
// entity itself when it is a message, else the nearest message around it.
// Empty when there is none.
String SenderAddressOf(TRFCMessage& entity);
