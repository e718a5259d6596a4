#pragma once

#include "store/files/TFolderFile.h"
#include "store/files/TUserMailbox.h"
#include "store/folders/TSysFolder.h"

// The in-box: new mail in the UUPC mailbox and the mail already read in its
// own file. Mail stays in the mailbox until it is read and the in-box (or the
// folder a rule gave it to) is committed.
class TInBox : public TSysFolder
{
public:
    // Reads the mailbox at once unless it changed since the program last
    // ended; then the first new-mail check reads it and announces it.
    TInBox(const SubString& readFilePath, const SubString& mailboxPath);
    // Keeps the mailbox's modification time for the next start.
    ~TInBox() override;

    bool IsEmpty() const override;
    bool HasNewMessages() const override;
    int64_t GetSize() const override;
    bool Commit() override;
    bool AddMessage(TRFC822Msg* message) override;
    void RefreshFromDisk() override;
    void BuildSummaries(TListMsgList& list) override;

    TFolderFile& ReadFile() { return readFile; }
    TUserMailbox& Mailbox() { return mailbox; }
    const TUserMailbox& Mailbox() const { return mailbox; }

private:
    // A mailbox message the in-box shows: not given to another folder.
    bool IsShownHere(const TRFC822Msg& message) const;

    TFolderFile readFile;
    TUserMailbox mailbox;
};
