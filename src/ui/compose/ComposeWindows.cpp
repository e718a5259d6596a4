#include "ui/compose/ComposeWindows.h"

#include "compose/message/TOutMsg.h"

bool OpenSendWindow(QWidget*, TSendKind, TRFC822Msg*, const SubString&)
{
    return false;
}

bool OpenSendWindow(QWidget*, std::unique_ptr<TOutMsg>)
{
    return false;
}

bool OpenPostWindow(QWidget*, TRFC822Msg*)
{
    return false;
}

bool SendCancel(TRFC822Msg&)
{
    return false;
}
