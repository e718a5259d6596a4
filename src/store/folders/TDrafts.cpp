/*
 * Lists the draft files of the Folders directory as the drafts folder's items, rebuilding the list
 * from disk on construction and on each refresh.
 */
#include "store/folders/TDrafts.h"

#include "mime/message/TDraftMsg.h"
#include "platform/files/FileSystem.h"
#include "store/folders/TNewsgroups.h"
#include "uupc/config/UupcConfiguration.h"

namespace {

constexpr int DraftsText = 4542;
constexpr char MailDraftPattern[] = "DRAFT*.TMP";
constexpr char ArticleDraftPattern[] = "NDRFT*.TMP";

} // namespace

TDrafts::TDrafts(const TNewsgroups* newsgroups)
    : TFolderOfFiles(DraftsText, DraftsOrder), newsgroups(newsgroups)
{
    RefreshFromDisk();
}

bool TDrafts::IsEmpty() const
{
    const String& folders = TheUupcConfiguration().Folders();
    // Asks the disk, not the item list, so drafts saved since the last refresh count.
    return FindFiles(folders, MailDraftPattern).IsEmpty() &&
           FindFiles(folders, ArticleDraftPattern).IsEmpty();
}

void TDrafts::RefreshFromDisk()
{
    // Summaries are dropped before the items they list are cleared.
    DropSummaries();
    items.Clear();
    const String& folders = TheUupcConfiguration().Folders();
    for (const String* name : FindFiles(folders, MailDraftPattern)) {
        TRFC822Msg* draft = new TDraftMsg(JoinPath(folders, *name));
        draft->Reload();
        items.AddTail(draft);
    }
    // Article drafts follow all mail drafts; without newsgroups they load as plain drafts.
    for (const String* name : FindFiles(folders, ArticleDraftPattern)) {
        const String path = JoinPath(folders, *name);
        TRFC822Msg* draft = newsgroups ? newsgroups->NewArticleDraft(path) : new TDraftMsg(path);
        draft->Reload();
        items.AddTail(draft);
    }
}
