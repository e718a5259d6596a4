#pragma once

#include "core/lists/TDblList.h"
#include "store/folders/TSysFolder.h"

// A system folder whose messages each lie in files of their own: drafts and
// the jobs of the outbox. Messages cannot be moved into it; deleting one
// deletes its files at the next commit.
class TFolderOfFiles : public TSysFolder
{
public:
    using TSysFolder::TSysFolder;

    bool AcceptsMoveFrom(const TFolder* source) const override;
    bool IsMailFolder() const override;
    int64_t GetSize() const override;
    bool Commit() override;
    void BuildSummaries(TListMsgList& list) override;

    const TDblList<TRFC822Msg>& Items() const { return items; }

protected:
    TDblList<TRFC822Msg> items;
};
