#pragma once

#include "core/lists/TSortedDblList.h"
#include "mime/message/TRFC822Msg.h"

// The messages of one folder file in file order: a message that starts
// earlier in the file comes first. Messages are read in that order, so each
// one joins the list at its tail.
using TFileMsgList = TSortedDblList<TRFC822Msg>;

inline bool operator<(const TRFC822Msg& a, const TRFC822Msg& b)
{
    return a.Start() < b.Start();
}
