/*
 * Backs a user folder with one folder file plus the in-box mailbox messages that a rule assigned
 * to it. Size, emptiness and new mail count both sources, and Commit rewrites both. Rename and
 * delete keep the file name and the display name in the settings in step.
 */
#include "store/folders/TUserFolder.h"

#include "core/diagnostics/MessageBoxes.h"
#include "core/strings/Ansi.h"
#include "store/files/TUserMailbox.h"
#include "store/folders/FolderNames.h"
#include "store/summaries/Summaries.h"

namespace {

constexpr int64_t EmptyFileSize = 23;
constexpr int CannotRenameText = 4527;
constexpr int RenameFolderText = 4504;

} // namespace

TUserFolder::TUserFolder(TUserMailbox* mailbox, const SubString& path, const SubString& displayName)
    : TFolder(displayName, UserFolderOrder), file(this, path), inboxMailbox(mailbox)
{
}

String TUserFolder::BaseName() const
{
    return FolderBaseName(file.Path());
}

bool TUserFolder::IsAssignedHere(const TRFC822Msg& message) const
{
    // Only a rule's target counts; the user's pending moves do not.
    return message.RuleMoveTarget() == this;
}

bool TUserFolder::IsEmpty() const
{
    // A file smaller than EmptyFileSize bytes counts as holding no messages.
    return summaries.IsEmpty() && file.Size() < EmptyFileSize &&
           inboxMailbox->Messages().FirstThat(
               [this](const TRFC822Msg& m) { return IsAssignedHere(m); }) == nullptr;
}

bool TUserFolder::HasNewMessages() const
{
    return inboxMailbox->Messages().FirstThat([this](const TRFC822Msg& m) {
        return IsAssignedHere(m) && !m.IsRead() && !m.IsDeleted() && !m.IsDiscarded();
    }) != nullptr;
}

int64_t TUserFolder::GetSize() const
{
    int64_t size = file.Size();
    for (const TRFC822Msg* message : inboxMailbox->Messages()) {
        if (IsAssignedHere(*message))
            size += message->End() - message->Start();
    }
    return size;
}

bool TUserFolder::RenameFolder(const SubString& newName)
{
    const String oldBase = BaseName();
    String newBase;
    String newPath = FolderPathFor(newName, oldBase, newBase);
    // The same base name keeps the file just as it is named.
    if (IsSameText(newBase, oldBase))
        newPath = file.Path();
    if (newPath.IsEmpty() || !file.RenameTo(newPath)) {
        // When no path could be derived, the error names the requested display name instead.
        ErrorBox(
            CannotRenameText, RenameFolderText,
            {Utf8ToAnsi(file.Path()), Utf8ToAnsi(newPath.IsEmpty() ? String(newName) : newPath)});
        return false;
    }
    // The settings are changed only after the file has been renamed.
    ForgetDisplayName(oldBase);
    StoreDisplayName(newBase, newName);
    name = newName;
    return true;
}

bool TUserFolder::DeleteFolder()
{
    ForgetDisplayName(BaseName());
    file.DeleteFolderFiles();
    return true;
}

bool TUserFolder::Commit()
{
    const bool fileWritten = file.RewriteIfNeeded();
    // The mailbox holds messages assigned here, so it is rewritten too; both rewrites always run.
    const bool mailboxWritten = inboxMailbox->RewriteIfNeeded();
    DropSummaries();
    return fileWritten && mailboxWritten;
}

bool TUserFolder::AddMessage(TRFC822Msg* message)
{
    DropSummaries();
    return file.Append(message);
}

void TUserFolder::RefreshFromDisk()
{
    inboxMailbox->RefreshIfChanged();
    file.RefreshIfChanged();
}

void TUserFolder::BuildSummaries(TListMsgList& list)
{
    // Mailbox summaries take the in-box as their folder, and file summaries take this folder.
    AddSummaries(inboxMailbox->Owner(), inboxMailbox->Messages(), list);
    AddSummaries(this, file.Messages(), list);
}
