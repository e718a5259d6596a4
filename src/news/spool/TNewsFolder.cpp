/*
 * Presents one newsgroup as a folder that cannot be renamed, deleted or moved into and takes no
 * added messages. Loading, reloading and saving go through the owning TNewsFolderSet, which fills
 * the articles and the read list; until the articles are loaded, IsEmpty and HasNewMessages answer
 * from a cached count of the index lines. The read list, numbers between blanks, is applied to
 * loaded articles and rebuilt from them when the set writes the read record.
 */
#include "news/spool/TNewsFolder.h"

#include "news/articles/TNewsMsg.h"
#include "news/spool/SpoolAccess.h"
#include "news/spool/SpoolFormats.h"
#include "news/spool/TNewsFolderSet.h"
#include "store/summaries/Summaries.h"

#include <cinttypes>
#include <cstdio>
#include <unordered_set>

namespace {

constexpr int FolderMenu = 42;
constexpr int NewsFolderPopup = 2;
constexpr int ArticleMenu = 44;
constexpr int ArticleDefaultPopup = 0;

} // namespace

TNewsFolder::TNewsFolder(TNewsFolderSet& owner, const SubString& groupName, const SubString& file,
                         const SubString& index, bool postingAllowed)
    : TFolder(groupName, NewsFolderOrder), set(owner), groupFile(file), indexFile(index),
      posting(postingAllowed)
{
}

TNewsFolder::~TNewsFolder()
{
    // The summaries point at the articles: they go first.
    DropSummaries();
}

bool TNewsFolder::IsLocalName(const SubString& groupName)
{
    // Only ASCII A to Z count: Local is local, local and comp.x are not.
    return !groupName.IsEmpty() && groupName[0] >= 'A' && groupName[0] <= 'Z';
}

bool TNewsFolder::SummariseIndex(TIndexSummary& summary) const
{
    const String& indexPath = IndexFile();
    const TFileStamp stamp = FileStamp(indexPath.CStr());
    if (!stamp.Exists())
        return false;
    // The cached counts are reused while the index stamp and the read list both match those
    // counted, so a changed read list recounts the unread articles.
    if (stamp != indexSummary.stamp || readList != indexSummary.readList) {
        std::string text;
        if (!ReadWholeFile(indexPath, text))
            return false;
        const std::unordered_set<int64_t> numbers = ReadNumbers(readList);
        TIndexSummary fresh;
        fresh.stamp = stamp;
        fresh.readList = readList;
        for (std::string_view line : CompleteLines(text)) {
            TIndexLine index;
            // Lines that do not parse and article number 0 are not counted, just as they are
            // skipped when the articles are loaded.
            if (!ParseIndexLine(line, index) || index.number == 0)
                continue;
            ++fresh.articles;
            if (!numbers.count(index.number))
                ++fresh.unread;
        }
        indexSummary = std::move(fresh);
    }
    summary = indexSummary;
    return true;
}

bool TNewsFolder::CanRename() const
{
    return false;
}

bool TNewsFolder::CanDelete() const
{
    return false;
}

bool TNewsFolder::AcceptsMoveFrom(const TFolder*) const
{
    return false;
}

bool TNewsFolder::IsMailFolder() const
{
    return false;
}

bool TNewsFolder::PostingAllowed() const
{
    return posting;
}

bool TNewsFolder::IsNewsFolder() const
{
    return true;
}

bool TNewsFolder::IsEmpty() const
{
    // An index that is missing or cannot be read makes the unloaded group count as empty.
    if (loaded)
        return articles.IsEmpty();
    TIndexSummary summary;
    return !SummariseIndex(summary) || summary.articles == 0;
}

bool TNewsFolder::HasNewMessages() const
{
    if (loaded) {
        return articles.FirstThat([](const TRFC822Msg& article) {
            auto& news = const_cast<TRFC822Msg&>(article);
            // Cancel control articles and expired ones do not count as new.
            return IsNewMessage(article) && !news.IsCancelControl() && !news.IsExpired();
        }) != nullptr;
    }
    TIndexSummary summary;
    return SummariseIndex(summary) && summary.unread > 0;
}

int64_t TNewsFolder::GetSize() const
{
    return FileSize(groupFile.CStr());
}

bool TNewsFolder::RenameFolder(const SubString&)
{
    return false;
}

bool TNewsFolder::DeleteFolder()
{
    return false;
}

bool TNewsFolder::Commit()
{
    set.SaveReadState(*this);
    return true;
}

bool TNewsFolder::AddMessage(TRFC822Msg*)
{
    return false;
}

int TNewsFolder::GetFolderMenu(int& index) const
{
    index = NewsFolderPopup;
    return FolderMenu;
}

int TNewsFolder::GetListMenu(int& index) const
{
    index = ArticleDefaultPopup;
    return ArticleMenu;
}

void TNewsFolder::RefreshFromDisk()
{
    set.LoadArticles(*this);
}

void TNewsFolder::BuildSummaries(TListMsgList& list)
{
    AddSummaries(this, articles, list);
}

TNewsMsg* TNewsFolder::FindArticle(int64_t number) const
{
    for (TRFC822Msg* article : articles) {
        // Valid because every article of a news folder is a TNewsMsg; the first article with the
        // number is returned.
        auto* news = static_cast<TNewsMsg*>(article);
        if (news->ArticleNumber() == number)
            return news;
    }
    return nullptr;
}

void TNewsFolder::SetReadList(std::string list)
{
    readList = std::move(list);
    hasReadList = true;
    // Applied at once to loaded articles; otherwise it waits for the next load, which reads
    // readList.
    if (loaded)
        ApplyReadList();
}

void TNewsFolder::ApplyReadList()
{
    const std::unordered_set<int64_t> numbers = ReadNumbers(readList);
    for (TRFC822Msg* article : articles) {
        auto* news = static_cast<TNewsMsg*>(article);
        if (news->IsIncoming() && numbers.count(news->ArticleNumber()))
            news->SetReadElsewhere();
    }
}

std::string TNewsFolder::ReadListOfArticles()
{
    std::string list = " ";
    String number;
    for (TRFC822Msg* article : articles) {
        auto* news = static_cast<TNewsMsg*>(article);
        news->TakeReadNumber(number);
        // An article that is not incoming and yields no number is listed by its own number and a
        // blank, so the list keeps the " 1 2 5 " form.
        if (number.IsEmpty() && !news->IsIncoming())
            number = String::Format("%" PRId64 " ", news->ArticleNumber());
        list.append(number.Text(), number.Length());
    }
    return list;
}
