#include "ui/compose/ComposeWindows.h"

bool OpenSendWindow(QWidget*, TSendKind, TRFC822Msg*, const SubString&)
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

bool OpenSendWindowTo(QWidget*, const SubString&)
{
    return false;
}
