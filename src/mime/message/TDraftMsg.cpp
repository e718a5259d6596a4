/*
 * A message kept as a draft: opening it to edit goes to the message services, its popup uses the
 * system folder entry, and deleting it removes its file.
 */
#include "mime/message/TDraftMsg.h"

#include "mime/message/TMessageServices.h"

#include <cstdio>

TDraftMsg::TDraftMsg(const SubString& fileName) : TRFC822Msg(fileName) {}

bool TDraftMsg::ShowInWindow(bool viewOnly)
{
    if (viewOnly)
        return TRFC822Msg::ShowInWindow(viewOnly);
    TMessageServices* services = MessageServices();
    // Fails when no message services are available.
    return services && services->OpenDraft(*this);
}

bool TDraftMsg::IsMailDraft()
{
    return true;
}

int TDraftMsg::GetPopupMenu(int& index)
{
    const int menu = TRFC822Msg::GetPopupMenu(index);
    // The base menu is still returned, but the index is replaced by the system folder entry.
    index = SystemFolderPopup();
    return menu;
}

void TDraftMsg::DeleteFiles()
{
    std::remove(fileName.CStr());
}
