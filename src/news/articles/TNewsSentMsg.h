#pragma once

#include "news/articles/TNewsMsg.h"

// A posted article waiting in the outbox: the job's data file and its two
// other spool files, which go with it when it is deleted. It lists by its
// newsgroups.
class TNewsSentMsg : public TNewsMsg
{
public:
    // Reads the article at once.
    TNewsSentMsg(const SubString& commandFile, const SubString& fileName,
                 const SubString& executeFile);

    bool CanDelete() override;
    void MarkDeleted() override;
    void DeleteFiles() override;
    void Read(ihstream& in, String& currentLine, bool fromLineMode) override;

private:
    String commandFile;
    String executeFile;
};
