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
    // Keeps the mailbox's modification time (and its size when announcing)
    // for the next start.
    ~TInBox() override;

    // Reads the mailbox again when it changed; true when it did.
    bool RefreshMailbox();
    // The owner runs the rules' notifications on new mail: what the mailbox
    // holds at the end counts as announced at the next start.
    void AnnounceOnExit() { announcing = true; }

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
    // After the first reading of the mailbox: the messages that lay within
    // what the last run had read were announced by it.
    void MarkAnnounced();

    TFolderFile readFile;
    TUserMailbox mailbox;
    int64_t announcedSize = 0;
    bool announcing = false;
};
