#pragma once

#include "core/lists/TSortedDblList.h"
#include "core/strings/String.h"
#include "news/spool/SpoolFormats.h"
#include "news/spool/TNewsFolder.h"
#include "platform/files/FileSystem.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class TNewsMsg;

// The newsgroups of the UUPC news spool and the user's read record. The
// spool is shared with the news system: its files are read in place, the
// active list is rewritten only while the temporary active list could be
// created exclusively, and every file is replaced through a complete new one.
class TNewsFolderSet
{
public:
    // News is enabled when UUPCNEWS names the spool and the snews option is on.
    TNewsFolderSet();
    TNewsFolderSet(const TNewsFolderSet&) = delete;
    TNewsFolderSet& operator=(const TNewsFolderSet&) = delete;

    bool IsEnabled() const { return enabled; }

    // Creates a group for each line of the active list; false when the user
    // gave up opening it.
    bool ReadActive();
    // Reads the history and the read record again where they changed.
    void ReadNewsState();
    // Makes the group's articles from its index, new where not read.
    void LoadIndex(TNewsFolder& group);
    // Brings the group's articles up to date and reads their headers.
    void LoadArticles(TNewsFolder& group);
    // When articles of the group were read: marks their cross-posted copies
    // read and writes the read record.
    void SaveReadState(TNewsFolder& group);
    // Appends the article in file to the group; the new article number, or
    // -1 when it could not be stored.
    int64_t StoreArticle(TNewsFolder& group, const SubString& file);

    // Notes in the history the copies of an article stored into several
    // groups, for reading one copy to mark the others read; false when the
    // history could not be written.
    bool AppendHistoryLine(const SubString& messageId, const std::vector<THistoryCopy>& copies);

    TNewsFolder* FindGroup(const SubString& name) const;
    const TSortedDblList<TNewsFolder>& Groups() const { return groups; }
    const String& SpoolDirectory() const { return spoolDirectory; }
    const String& ActivePath() const { return activePath; }
    const String& HistoryPath() const { return historyPath; }
    String ReadRecordPath() const;

private:
    // Articles the list never shows, the cancelled and the expired ones, count
    // as read, so that they leave no group new for ever. A cancel of another
    // sender's article is ignored and listed.
    void MarkWithdrawnRead(TNewsFolder& group);
    // Marks read every copy of the article the history names in other groups.
    void MarkCrossPosts(const TNewsMsg& article);
    // Writes every group's line of the read record; false when it failed.
    bool WriteReadRecord();
    void ReadHistory();
    void ReadReadRecord();

    String spoolDirectory;
    String activePath;
    String historyPath;
    TFileStamp historyStamp;
    TFileStamp readRecordStamp;
    std::vector<std::string> historyLines; // each with a space appended
    // The first history line of each message identifier, by the identifier in lower case.
    std::unordered_map<std::string, size_t> historyById;
    // Lines of the read record for groups this spool does not have, kept as read.
    std::vector<std::string> foreignReadLines;
    bool enabled = false;
    TSortedDblList<TNewsFolder> groups;
};
