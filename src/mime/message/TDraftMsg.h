#pragma once

#include "mime/message/TRFC822Msg.h"

// A mail draft: a file of its own in the Folders directory. The drafts folder
// calls Reload to read it.
class TDraftMsg : public TRFC822Msg
{
public:
    explicit TDraftMsg(const SubString& fileName);

    // Unless only viewed, the draft is opened for editing in the compose
    // window, which takes it over: the file goes.
    bool ShowInWindow(bool viewOnly) override;
    bool IsMailDraft() override;
    int GetPopupMenu(int& index) override;
    void DeleteFiles() override;
};
