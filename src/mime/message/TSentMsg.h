#pragma once

#include "mime/message/TRFC822Msg.h"

// A mail message waiting in the outbox: its text file and the two spool
// files of the same job, which go with it when it is deleted.
class TSentMsg : public TRFC822Msg
{
public:
    TSentMsg(const SubString& commandFile, const SubString& fileName, const SubString& executeFile);

    int GetPopupMenu(int& index) override;
    void DeleteFiles() override;

private:
    String commandFile;
    String executeFile;
};
