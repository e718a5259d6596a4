#pragma once

#include "store/files/TFolderFile.h"

// The user's UUPC mailbox, into which the mail system delivers: its messages
// are incoming until a commit moves them into a folder file.
class TUserMailbox : public TFolderFile
{
public:
    using TFolderFile::TFolderFile;

    bool IsUserMailbox() const override;
};
