/*
 * Lists the draft files of the configured Folders directory as this folder's items: mail drafts
 * first, then article drafts, each a message object loaded from its file. IsEmpty only looks for
 * matching files, so it reads no draft. RefreshFromDisk drops the summaries before clearing the
 * items they were made from.
 */
#include "store/TDrafts.h"

#include "mime/TDraftMsg.h"
#include "news/TNewsDraftMsg.h"
#include "platform/FileSystem.h"
#include "uupc/UupcConfiguration.h"

namespace {

constexpr int DraftsText = 4542;
constexpr char MailDraftPattern[] = "DRAFT*.TMP";
constexpr char ArticleDraftPattern[] = "NDRFT*.TMP";

} // namespace

TDrafts::TDrafts() : TFolderOfFiles(DraftsText, DraftsOrder)
{
    RefreshFromDisk();
}

bool TDrafts::IsEmpty() const
{
    const String& folders = TheUupcConfiguration().Folders();
    return FindFiles(folders, MailDraftPattern).IsEmpty() &&
           FindFiles(folders, ArticleDraftPattern).IsEmpty();
}

void TDrafts::RefreshFromDisk()
{
    DropSummaries();
    items.Clear();
    const String& folders = TheUupcConfiguration().Folders();
    // Each file becomes a message that is read at once by Reload; within each kind the order is
    // that of FindFiles.
    for (const String* name : FindFiles(folders, MailDraftPattern)) {
        TRFC822Msg* draft = new TDraftMsg(JoinPath(folders, *name));
        draft->Reload();
        items.AddTail(draft);
    }
    for (const String* name : FindFiles(folders, ArticleDraftPattern)) {
        TRFC822Msg* draft = new TNewsDraftMsg(JoinPath(folders, *name));
        draft->Reload();
        items.AddTail(draft);
    }
}
