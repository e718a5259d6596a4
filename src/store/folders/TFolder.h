#pragma once

#include "core/drawing/TOwnerDrawListBoxItem.h"
#include "core/strings/String.h"
#include "store/summaries/TListMsg.h"

#include <cstdint>

class TRFC822Msg;

// A row of the folder list: where a set of messages is stored, how its
// summaries are built, and how the user's changes reach its files when the
// folder is committed.
class TFolder : public TOwnerDrawListBoxItem
{
public:
    // The list orders of the folder kinds; the folder list sorts by them first.
    enum ListOrder : int
    {
        InBoxOrder = 1,
        DraftsOrder = 2,
        OutBoxOrder = 3,
        UserFolderOrder = 4,
        NewsFolderOrder = 5
    };

    TFolder(const SubString& name, int listOrder);
    ~TFolder() override;
    TFolder(const TFolder&) = delete;
    TFolder& operator=(const TFolder&) = delete;

    // The list's comparison; calls Compare of the folder.
    int Compare(const TOwnerDrawListBoxItem& other) const override;

    // By list order, then display name; 0 only for the folder itself.
    virtual int Compare(const TFolder& other) const;
    virtual bool CanRename() const;
    virtual bool CanDelete() const;
    virtual bool AcceptsMoveFrom(const TFolder* source) const;
    virtual bool IsMailFolder() const;
    virtual bool PostingAllowed() const;
    virtual bool IsNewsFolder() const;
    virtual bool IsEmpty() const = 0;
    virtual bool HasNewMessages() const = 0;
    // Bytes of the messages the folder shows.
    virtual int64_t GetSize() const = 0;
    virtual bool RenameFolder(const SubString& newName);
    virtual bool DeleteFolder() = 0;
    // Carries the changes of the listed messages to the files (it never
    // asks), then drops the summaries: list the folder again to see it.
    // False when a file could not be written; that has been reported.
    virtual bool Commit() = 0;
    // Takes a message moved here; true when the folder now owns it.
    virtual bool AddMessage(TRFC822Msg* message) = 0;
    // The context menu resource for the folder list, with the popup's place in it in index.
    virtual int GetFolderMenu(int& index) const;
    // The same for the message list when no message is selected.
    virtual int GetListMenu(int& index) const;
    virtual void RefreshFromDisk() = 0;
    // Appends one summary per message (or set of parts) the folder stores.
    virtual void BuildSummaries(TListMsgList& list) = 0;

    const String& Name() const { return name; }
    int ListOrder() const { return listOrder; }
    TListMsgList& Summaries() { return summaries; }
    const TListMsgList& Summaries() const { return summaries; }
    bool SummariesBuilt() const { return summariesBuilt; }
    void SetSummariesBuilt() { summariesBuilt = true; }
    // Empties the summaries; they are built again at the next listing.
    void DropSummaries();
    // How often the summaries were dropped: while it stays the same, a
    // summary of the folder stays where it is.
    unsigned SummariesDropped() const { return summariesDropped; }

protected:
    String name;
    int listOrder;
    TListMsgList summaries;
    bool summariesBuilt = false;
    unsigned summariesDropped = 0;
};

// The folder list's order.
inline bool operator<(const TFolder& a, const TFolder& b)
{
    return a.Compare(b) < 0;
}

// New mail: incoming, not read, not deleted or discarded, and not moved.
bool IsNewMessage(const TRFC822Msg& message);
