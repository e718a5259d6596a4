/*
 * Builds and maintains the folder set. BuildFolderSet makes the in-box, drafts and outbox, then a
 * user folder for each mail file in the Folders directory, then the newsgroups. ListFolder turns a
 * folder's messages into a finished listing in several steps. Rename, delete and lookup requests
 * go through the set so that the sorted list, the sent folder and pending moves stay consistent.
 * Group folders are only detached from the list and are never destroyed here.
 */
#include "store/folders/TFolderSet.h"

#include "core/prompter/TWaitCursor.h"
#include "core/texts/Language.h"
#include "mime/message/TRFC822Msg.h"
#include "platform/files/FileSystem.h"
#include "store/folders/FolderNames.h"
#include "store/folders/TDrafts.h"
#include "store/folders/TInBox.h"
#include "store/folders/TNewsgroups.h"
#include "store/folders/TOutBox.h"
#include "store/folders/TUserFolder.h"
#include "store/summaries/Summaries.h"
#include "store/summaries/Threading.h"
#include "uupc/config/UupcConfiguration.h"
#include "uupc/settings/Settings.h"

#include <unordered_set>

namespace {

constexpr int ReadFileText = 4543;

// Takes out the summaries of messages that a cancel control message in the
// listing cancels; the cancel message itself counts as read.
void RemoveCancelled(TListMsgList& list)
{
    // A set, so a summary cancelled by several control messages is still deleted only once.
    std::unordered_set<const TListMsg*> cancelled;
    for (TListMsg* cancel : list) {
        TRFC822Msg* control = cancel->DisplayedMessage();
        if (!control || !control->IsCancelControl())
            continue;
        for (TListMsg* other : list) {
            TRFC822Msg* message = other->DisplayedMessage();
            if (other != cancel && message && control->Cancels(message))
                cancelled.insert(other);
        }
        // The control message is marked read even when it cancels nothing in the listing.
        cancel->MarkRead();
    }
    if (cancelled.empty())
        return;
    TListMsgList kept;
    while (TListMsg* summary = list.RemoveHead(false)) {
        if (cancelled.count(summary))
            delete summary;
        else
            kept.AddTail(summary);
    }
    list = std::move(kept);
}

// Clears both kinds of pending move that point at folder: the user's pending action and a rule's
// target.
void ForgetTargetIn(const TFolderFile& file, const TFolder* folder)
{
    for (TRFC822Msg* message : file.Messages()) {
        if (message->MoveTarget() == folder)
            message->ClearPendingAction();
        if (message->RuleMoveTarget() == folder)
            message->SetRuleMoveTarget(nullptr);
    }
}

} // namespace

TFolderSet::TFolderSet(std::unique_ptr<TNewsgroups> newsgroups) : news(std::move(newsgroups)) {}

TFolderSet::~TFolderSet()
{
    // The destructor body runs before the members are destroyed, and news is destroyed before
    // folders, so the group folders are out of the list before their owner goes.
    DetachNewsgroups();
}

void TFolderSet::DetachNewsgroups()
{
    // The group folders belong to the newsgroups object.
    for (TFolder* group : newsgroupFolders)
        folders.Detach(group);
    newsgroupFolders.clear();
}

void TFolderSet::LoadNewsgroups()
{
    // Whether news is on depends on the configuration read by now.
    DetachNewsgroups();
    if (!news)
        return;
    // The old group folders were detached above, so this list replaces them completely.
    newsgroupFolders = news->Load();
    for (TFolder* group : newsgroupFolders)
        folders.Add(group);
}

bool TFolderSet::BuildFolderSet()
{
    {
        // The block limits the wait cursor to the build; it is gone before CheckNewMail runs.
        const TWaitCursor wait;
        const UupcConfiguration& configuration = TheUupcConfiguration();
        const String& folderDir = configuration.Folders();
        const String& mailExt = configuration.MailExt();
        const String readFileName = LoadText(ReadFileText) + mailExt;
        // The in-box comes first because NewUserFolder gives each user folder the in-box's
        // mailbox.
        inBox = new TInBox(JoinPath(folderDir, readFileName),
                           JoinPath(configuration.MailDir(), configuration.Mailbox() + mailExt));
        drafts = new TDrafts(news.get());
        outBox = new TOutBox(news.get());
        folders.Add(inBox);
        folders.Add(drafts);
        folders.Add(outBox);

        const String& fileSent = configuration.FileSent();
        for (const String* fileName : FindFiles(folderDir, "*" + mailExt)) {
            // The in-box's read file lies in the same directory with the same extension; it must
            // not also become a user folder.
            if (*fileName == readFileName)
                continue;
            const String baseName = FolderBaseName(*fileName);
            TUserFolder* folder = NewUserFolder(JoinPath(folderDir, *fileName), baseName);
            // The sent folder is the user folder whose base name equals the FileSent setting; an
            // empty setting means no sent folder.
            if (!fileSent.IsEmpty() && baseName == fileSent)
                sentFolder = folder;
        }
        // When no file matched FileSent, a folder is still made for the path FileSent plus the
        // mail extension.
        if (!fileSent.IsEmpty() && !sentFolder)
            sentFolder = NewUserFolder(JoinPath(folderDir, fileSent + mailExt), fileSent);
        LoadNewsgroups();
    }
    // False when no in-box exists or the mailbox did not change.
    return CheckNewMail();
}

TUserFolder* TFolderSet::NewUserFolder(const SubString& path, const SubString& baseName)
{
    // The settings may hold a display name under the default name; otherwise the default name is
    // used.
    const String defaultName = DefaultDisplayName(baseName);
    const String displayName =
        ReadString(FolderNamesSection, defaultName.CStr(), defaultName.CStr());
    auto* folder = new TUserFolder(&inBox->Mailbox(), path, displayName);
    folders.Add(folder);
    return folder;
}

void TFolderSet::ListFolder(TFolder& folder, TFolderResolver& rules)
{
    // BuildSummaries appends to the list, so the old summaries must go first or they would be
    // listed twice.
    folder.DropSummaries();
    folder.RefreshFromDisk();
    TListMsgList& list = folder.Summaries();
    folder.BuildSummaries(list);
    RemoveCancelled(list);
    KeepResolved(list, rules, &folder);
    ThreadSummaries(list);
    // The folder counts as built only after cancelling, rule resolution and threading have all
    // run.
    folder.SetSummariesBuilt();
}

std::vector<TListMsg*> TFolderSet::ShownRows(const TFolder& folder)
{
    std::vector<TListMsg*> rows;
    for (TListMsg* summary : folder.Summaries()) {
        TRFC822Msg* message = summary->DisplayedMessage();
        if (message && !message->IsDiscarded() && !message->IsCancelControl() &&
            !message->IsExpired())
            rows.push_back(summary);
    }
    return rows;
}

bool TFolderSet::CheckNewMail()
{
    return inBox && inBox->RefreshMailbox();
}

unsigned TFolderSet::CountNew(const TFolder& folder)
{
    unsigned count = 0;
    for (const TListMsg* summary : folder.Summaries()) {
        const TRFC822Msg* message = summary->DisplayedMessage();
        if (message && IsNewMessage(*message))
            ++count;
    }
    return count;
}

unsigned TFolderSet::CountDeleted(const TFolder& folder)
{
    unsigned count = 0;
    for (const TListMsg* summary : folder.Summaries()) {
        const TRFC822Msg* message = summary->DisplayedMessage();
        if (message && (message->IsDeleted() || message->IsDiscarded()))
            ++count;
    }
    return count;
}

TUserFolder* TFolderSet::AddUserFolder(const SubString& displayName)
{
    String baseName;
    // The folder is new, so no old base name is passed; an empty path means the display name maps
    // to no file name.
    const String path = FolderPathFor(displayName, SubString(), baseName);
    if (path.IsEmpty())
        return nullptr;
    auto* folder = new TUserFolder(&inBox->Mailbox(), path, displayName);
    StoreDisplayName(baseName, displayName);
    folders.Add(folder);
    return folder;
}

bool TFolderSet::RenameFolder(TFolder& folder, const SubString& newName)
{
    // Because of the short-circuit, the folder's RenameFolder is never called when CanRename is
    // false.
    if (!folder.CanRename() || !folder.RenameFolder(newName))
        return false;
    // Detach and Add re-sort the folder under its new name; Detach leaves the folder alive, unlike
    // Remove.
    folders.Detach(&folder);
    folders.Add(&folder);
    return true;
}

bool TFolderSet::DeleteFolder(TFolder& folder)
{
    if (!folder.CanDelete() || !folder.DeleteFolder())
        return false;
    // Pending moves are cleared before Remove destroys the folder, so no message keeps a pointer
    // to it.
    ForgetTarget(&folder);
    if (&folder == sentFolder)
        sentFolder = nullptr;
    folders.Remove(&folder);
    return true;
}

void TFolderSet::ForgetTarget(const TFolder* folder)
{
    // Only the in-box's two files and the file of each user folder are searched; the other folder
    // kinds hold no such messages here.
    ForgetTargetIn(inBox->Mailbox(), folder);
    ForgetTargetIn(inBox->ReadFile(), folder);
    for (TFolder* other : folders) {
        if (auto* userFolder = dynamic_cast<TUserFolder*>(other))
            ForgetTargetIn(userFolder->File(), folder);
    }
}

TFolder* TFolderSet::FindFolder(const SubString& displayName) const
{
    return folders.FirstThat(
        [&displayName](const TFolder& folder) { return IsSameText(folder.Name(), displayName); });
}
