#pragma once

#include "core/lists/TDblList.h"
#include "core/strings/String.h"
#include "platform/files/FileSystem.h"
#include "store/folders/TFolder.h"

#include <cstdint>
#include <string>

class TNewsFolderSet;
class TNewsMsg;
class TRFC822Msg;

// A newsgroup of the news spool as a folder: its articles lie in the group
// file, found through the group's index; which of them the user has read is
// kept in the read record of the news folder set.
class TNewsFolder : public TFolder
{
public:
    TNewsFolder(TNewsFolderSet& set, const SubString& groupName, const SubString& groupFile,
                const SubString& indexFile, bool postingAllowed);
    ~TNewsFolder() override;

    bool CanRename() const override;
    bool CanDelete() const override;
    bool AcceptsMoveFrom(const TFolder* source) const override;
    bool IsMailFolder() const override;
    bool PostingAllowed() const override;
    bool IsNewsFolder() const override;
    bool IsEmpty() const override;
    bool HasNewMessages() const override;
    int64_t GetSize() const override;
    bool RenameFolder(const SubString& newName) override;
    bool DeleteFolder() override;
    // Writes the read record when articles were read.
    bool Commit() override;
    bool AddMessage(TRFC822Msg* message) override;
    int GetFolderMenu(int& index) const override;
    int GetListMenu(int& index) const override;
    // Loads the articles when the index or the read record changed.
    void RefreshFromDisk() override;
    void BuildSummaries(TListMsgList& list) override;

    const String& GroupName() const { return name; }
    const String& GroupFile() const { return groupFile; }
    const String& IndexFile() const { return indexFile; }
    // Groups whose names begin with an upper-case letter stay in this spool.
    bool IsLocal() const { return IsLocalName(name); }
    bool IsChanged() const { return changed; }
    // The read article numbers, each between blanks: " 1 2 5 ".
    const std::string& ReadList() const { return readList; }
    bool HasReadList() const { return hasReadList; }
    // The articles of the index as last loaded, all of them TNewsMsg.
    const TDblList<TRFC822Msg>& Articles() const { return articles; }
    bool ArticlesLoaded() const { return loaded; }
    TNewsMsg* FindArticle(int64_t number) const;
    TNewsFolderSet& Set() const { return set; }

private:
    friend class TNewsFolderSet;

    // What the index holds while the articles are not loaded.
    struct TIndexSummary
    {
        TFileStamp stamp;
        std::string readList;
        unsigned articles = 0;
        unsigned unread = 0;
    };

    // The name begins with an upper-case ASCII letter.
    static bool IsLocalName(const SubString& groupName);
    // Counts the index's articles, remembering the answer until the index or
    // the read list change; false when the index cannot be read.
    bool SummariseIndex(TIndexSummary& summary) const;
    void SetReadList(std::string list);
    // Takes numbers named in the read list as read by somebody else.
    void ApplyReadList();
    // The read list made from the loaded articles.
    std::string ReadListOfArticles();

    TNewsFolderSet& set;
    String groupFile;
    String indexFile;
    TDblList<TRFC822Msg> articles;
    bool posting;
    bool changed = false;
    bool loaded = false;
    TFileStamp indexStamp;
    std::string readList;
    bool hasReadList = false;
    mutable TIndexSummary indexSummary;
};
