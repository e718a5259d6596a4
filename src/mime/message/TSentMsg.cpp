/*
 * Ties an outbox message to its text file and two spool files, loading it at construction and
 * removing all three files when it is deleted.
 */
#include "mime/message/TSentMsg.h"

#include <cstdio>

TSentMsg::TSentMsg(const SubString& commandFile, const SubString& fileName,
                   const SubString& executeFile)
    : TRFC822Msg(fileName), commandFile(commandFile), executeFile(executeFile)
{
    Reload();
}

int TSentMsg::GetPopupMenu(int& index)
{
    const int menu = TRFC822Msg::GetPopupMenu(index);
    // The base class's menu is kept; only the index changes.
    index = SystemFolderPopup();
    return menu;
}

void TSentMsg::DeleteFiles()
{
    std::remove(commandFile.CStr());
    std::remove(executeFile.CStr());
    std::remove(fileName.CStr());
}
