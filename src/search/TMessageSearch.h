#pragma once

#include "search/TSearchQuery.h"
#include "search/TSearchedMessage.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TFolder;
class TFolderSet;
class TListMsg;

// Which folders a search looks through.
enum class TSearchScope
{
    Folder,      // the one folder given
    MailFolders, // every mail folder
    Newsgroups,  // every newsgroup
    Everything
};

// The folders of the set that the scope takes, in folder-list order; for
// Folder the current folder alone (none when it is null).
std::vector<TFolder*> ScopeFolders(const TFolderSet& set, TSearchScope scope, TFolder* current);

// Where the bytes of a listed message lie: the message's range, or for a
// message joined from message/partial parts the ranges of its parts. The
// first range tells the message from the others of its folder.
std::vector<TStoredRange> StoredRanges(const TListMsg& summary);

// One listed message a search looks at, copied from its folder: the header
// texts the query needs (as stored) and where its bytes lie. Kept small: a
// search holds one per listed message.
struct TSearchItem
{
    unsigned folder = 0; // the index AddFolder returned
    unsigned row = 0;    // the row in the folder's listing, from 0
    // From, To, CC and Subject as far as the query needs them, each ended by a NUL.
    std::string headers;
    TStoredRange range;               // the message's bytes
    std::vector<TStoredRange> joined; // of a message joined from parts, the parts' bytes
};

// A search over listed folders. The folders' objects are read only while
// they are added, on the thread that owns them; the search itself reads the
// files through streams of its own, on as many threads as it is given, and
// may be stopped from any thread.
class TMessageSearch
{
public:
    explicit TMessageSearch(TSearchQuery query);

    // Takes the rows of a folder's listing (in list order); returns the
    // folder's index for the items.
    unsigned AddFolder(const std::vector<TListMsg*>& rows);
    // Looks at every item on that many threads (the calling one among them)
    // and returns when all are done or the search was stopped. found is
    // called for each matching item, progress now and then with the number
    // of items looked at; both on any of the threads, one call at a time.
    void Run(unsigned threads, const std::function<void(const TSearchItem&)>& found,
             const std::function<void(size_t done)>& progress = nullptr);
    // Ends a run as soon as each thread has finished its message.
    void Stop() { stopped = true; }
    bool IsStopped() const { return stopped; }
    size_t ItemCount() const { return items.size(); }
    const TSearchQuery& Query() const { return query; }

    // Whether the item matches the query; reads the message's text only
    // when the header texts cannot decide.
    bool Matches(const TSearchItem& item) const;

private:
    void Work(const std::function<void(const TSearchItem&)>& found,
              const std::function<void(size_t done)>& progress);

    TSearchQuery query;
    std::vector<TSearchItem> items;
    std::shared_ptr<const std::string> lastPath; // shared by the next range of the same file
    unsigned folders = 0;
    std::atomic<bool> stopped{false};
    std::atomic<size_t> next{0}; // the first item no thread has taken yet
    std::atomic<size_t> done{0};
};
