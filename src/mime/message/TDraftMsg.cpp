#include "mime/message/TDraftMsg.h"

#include <cstdio>

TDraftMsg::TDraftMsg(const SubString& fileName) : TRFC822Msg(fileName) {}

bool TDraftMsg::IsMailDraft()
{
    return true;
}

int TDraftMsg::GetPopupMenu(int& index)
{
    const int menu = TRFC822Msg::GetPopupMenu(index);
    index = SystemFolderPopup();
    return menu;
}

void TDraftMsg::DeleteFiles()
{
    std::remove(fileName.CStr());
}
