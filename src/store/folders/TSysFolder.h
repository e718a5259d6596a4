#pragma once

#include "store/folders/TFolder.h"

// A folder the program always has (in-box, drafts, outbox). Its display name
// can change; the settings keep it under the folder's default name.
class TSysFolder : public TFolder
{
public:
    // defaultNameId: the string-table text of the folder's kind.
    TSysFolder(int defaultNameId, int listOrder);

    bool CanDelete() const override;
    bool HasNewMessages() const override;
    bool RenameFolder(const SubString& newName) override;
    bool DeleteFolder() override;
    bool AddMessage(TRFC822Msg* message) override;
    int GetFolderMenu(int& index) const override;

    const String& DefaultName() const { return defaultName; }

protected:
    String defaultName;
};
