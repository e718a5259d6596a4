#pragma once

#include "store/files/TFolderFile.h"
#include "store/folders/TFolder.h"

class TUserMailbox;

// A folder of the user's own: one folder file in the Folders directory. It
// also shows the new mail that mail rules gave it while that mail is still in
// the UUPC mailbox.
class TUserFolder : public TFolder
{
public:
    TUserFolder(TUserMailbox* inboxMailbox, const SubString& path, const SubString& displayName);

    bool IsEmpty() const override;
    bool HasNewMessages() const override;
    int64_t GetSize() const override;
    // Moves the file to the name the new display name maps to; reports and
    // changes nothing when that fails.
    bool RenameFolder(const SubString& newName) override;
    // Removes the display name from the settings and deletes the file and its backup.
    bool DeleteFolder() override;
    bool Commit() override;
    bool AddMessage(TRFC822Msg* message) override;
    void RefreshFromDisk() override;
    void BuildSummaries(TListMsgList& list) override;

    TFolderFile& File() { return file; }
    const TFolderFile& File() const { return file; }
    String BaseName() const;

private:
    // A mailbox message a mail rule gave to this folder.
    bool IsAssignedHere(const TRFC822Msg& message) const;

    TFolderFile file;
    TUserMailbox* inboxMailbox; // the in-box's, not owned
};
