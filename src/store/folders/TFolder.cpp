/*
 * Gives folders their defaults: renamable, deletable, a mail folder without posting, and a place
 * in the folder list by list order and then by display name.
 */
#include "store/folders/TFolder.h"

#include "mime/message/TRFC822Msg.h"

namespace {

constexpr int FolderMenu = 42;
constexpr int MessageMenu = 43;

} // namespace

TFolder::TFolder(const SubString& displayName, int order) : name(displayName), listOrder(order) {}

TFolder::~TFolder() = default;

int TFolder::Compare(const TOwnerDrawListBoxItem& other) const
{
    const auto* folder = dynamic_cast<const TFolder*>(&other);
    // An item that is no folder compares as equal to any folder.
    return folder ? Compare(*folder) : 0;
}

int TFolder::Compare(const TFolder& other) const
{
    if (&other == this)
        return 0;
    if (listOrder != other.listOrder)
        return listOrder < other.listOrder ? -1 : 1;
    return name < other.name ? -1 : 1;
}

bool TFolder::CanRename() const
{
    return true;
}

bool TFolder::CanDelete() const
{
    return true;
}

bool TFolder::AcceptsMoveFrom(const TFolder* source) const
{
    // A folder takes moves from any other folder but never from itself or from null.
    return source && source != this;
}

bool TFolder::IsMailFolder() const
{
    return true;
}

bool TFolder::PostingAllowed() const
{
    return false;
}

bool TFolder::IsNewsFolder() const
{
    return false;
}

bool TFolder::RenameFolder(const SubString& newName)
{
    name = newName;
    return true;
}

int TFolder::GetFolderMenu(int& index) const
{
    index = 0; // "Folder"
    return FolderMenu;
}

int TFolder::GetListMenu(int& index) const
{
    index = 0; // "MessageDefault"
    return MessageMenu;
}

void TFolder::DropSummaries()
{
    summaries.Clear();
    // The counter grows with each drop, and the summaries are marked unbuilt.
    summariesBuilt = false;
    ++summariesDropped;
}

bool IsNewMessage(const TRFC822Msg& message)
{
    // A message counts as new only while it is incoming, unread, not deleted or discarded, and has
    // no pending move.
    return message.IsIncoming() && !message.IsRead() && !message.IsDeleted() &&
           !message.IsDiscarded() && !message.MoveTarget();
}
