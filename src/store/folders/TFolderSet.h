#pragma once

#include "core/lists/TSortedDblList.h"
#include "core/strings/String.h"
#include "store/folders/TFolder.h"
#include "store/folders/TNewsgroups.h"

#include <memory>
#include <vector>

class TDrafts;
class TInBox;
class TFolderResolver;
class TOutBox;
class TUserFolder;

// The folders in folder-list order: in-box, drafts, outbox, the user's
// folders by display name, then the newsgroups. It owns the mail folders
// and the newsgroups object; the group folders belong to that object.
class TFolderSet
{
public:
    // Without newsgroups the set lists mail folders only.
    explicit TFolderSet(std::unique_ptr<TNewsgroups> newsgroups = nullptr);
    ~TFolderSet();
    TFolderSet(const TFolderSet&) = delete;
    TFolderSet& operator=(const TFolderSet&) = delete;

    // Builds the folders from the UUPC configuration and the Folders
    // directory, and loads the newsgroups; true when new mail is to be announced.
    bool BuildFolderSet();
    // Builds the folder's summaries afresh: those of its messages on disk
    // now, less those the rules give to other folders, threaded.
    void ListFolder(TFolder& folder, TFolderResolver& rules);
    // The rows of a listed folder that the message list shows, in the order
    // of its summaries: all but discarded messages, cancel control articles
    // and expired articles.
    static std::vector<TListMsg*> ShownRows(const TFolder& folder);
    // Reloads the UUPC mailbox when it changed; true when it did.
    bool CheckNewMail();

    // New summaries (see IsNewMessage) of the folder's listing.
    static unsigned CountNew(const TFolder& folder);
    // Deleted or discarded summaries of the folder's listing.
    static unsigned CountDeleted(const TFolder& folder);

    // A new user folder for the display name; null when the name gives no file name.
    TUserFolder* AddUserFolder(const SubString& displayName);
    // Gives the folder a new display name and keeps the list in order.
    bool RenameFolder(TFolder& folder, const SubString& newName);
    // Deletes a folder that may be deleted, with its files; the folder is
    // destroyed, and messages that were to go there stay where they are.
    bool DeleteFolder(TFolder& folder);

    const TSortedDblList<TFolder>& Folders() const { return folders; }
    // The folder of that display name, byte for byte; null when there is none.
    TFolder* FindFolder(const SubString& displayName) const;
    TInBox* InBox() const { return inBox; }
    TDrafts* Drafts() const { return drafts; }
    TOutBox* OutBox() const { return outBox; }
    // The folder of the UUPC FileSent name; null without one.
    TUserFolder* SentFolder() const { return sentFolder; }
    // The newsgroups handed over at construction; null without them.
    TNewsgroups* Newsgroups() const { return news.get(); }

private:
    TUserFolder* NewUserFolder(const SubString& path, const SubString& baseName);
    // Forgets every pending move to folder.
    void ForgetTarget(const TFolder* folder);
    // Adds the newsgroups of the news spool after the mail folders.
    void LoadNewsgroups();
    void DetachNewsgroups();

    TSortedDblList<TFolder> folders;
    TInBox* inBox = nullptr;
    TDrafts* drafts = nullptr;
    TOutBox* outBox = nullptr;
    TUserFolder* sentFolder = nullptr;
    std::unique_ptr<TNewsgroups> news;
    std::vector<TFolder*> newsgroupFolders;
};
