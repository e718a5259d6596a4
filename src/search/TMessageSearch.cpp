/*
 * Collects the messages of the chosen folders into search items and tests them on several threads.
 * Every AddFolder call must come before Run. It copies the needed header texts of each row into
 * its item and records where the message is stored, so that Matches works from the item alone and
 * re-reads the stored message only when the query needs its text. Run lets threads take batches
 * from a shared counter and reports matches and progress under one lock; stopped ends the work
 * between items.
 */
#include "search/TMessageSearch.h"

#include "mime/message/TRFC822Msg.h"
#include "search/CaseFolding.h"
#include "search/MessageText.h"
#include "store/folders/TFolderSet.h"
#include "store/summaries/TListMsg.h"

#include <algorithm>
#include <mutex>
#include <string_view>
#include <thread>
#include <utility>

namespace {

// Items a thread takes at a time: enough that taking costs nothing, few
// enough that the threads finish together.
constexpr size_t Batch = 64;

// The message's range; its path is the one given when that names the same file.
TStoredRange RangeOf(const TRFC822Msg& message, std::shared_ptr<const std::string> path = nullptr)
{
    // Passing the previous item's path lets items from one file share a single string.
    const String& name = message.FileName();
    if (!path || std::string_view(*path) != std::string_view(name.Text(), name.Length()))
        path = std::make_shared<const std::string>(name.Text(), name.Length());
    return {std::move(path), message.Start(), message.End(), message.FromLineMode(),
            message.FolderEscape()};
}

} // namespace

std::vector<TStoredRange> StoredRanges(const TListMsg& summary)
{
    std::vector<TStoredRange> ranges;
    const TRFC822Msg* joined = summary.Message();
    // A joined message gives one range per part in the order of its part list; otherwise the
    // displayed message gives its one range, or there is none.
    if (joined && joined->PartialParts()) {
        for (const TPartialBody* part : *joined->PartialParts())
            ranges.push_back(RangeOf(static_cast<const TRFC822Msg&>(part->Owner())));
    } else if (const TRFC822Msg* message = summary.DisplayedMessage()) {
        ranges.push_back(RangeOf(*message));
    }
    return ranges;
}

std::vector<TFolder*> ScopeFolders(const TFolderSet& set, TSearchScope scope, TFolder* current)
{
    std::vector<TFolder*> folders;
    // Folder scope is only the current folder, or nothing without one; the other scopes filter all
    // folders by kind.
    if (scope == TSearchScope::Folder) {
        if (current)
            folders.push_back(current);
        return folders;
    }
    for (TFolder* folder : set.Folders()) {
        const bool wanted = scope == TSearchScope::Everything ||
                            (scope == TSearchScope::MailFolders && folder->IsMailFolder()) ||
                            (scope == TSearchScope::Newsgroups && folder->IsNewsFolder());
        if (wanted)
            folders.push_back(folder);
    }
    return folders;
}

TMessageSearch::TMessageSearch(TSearchQuery query) : query(std::move(query)) {}

unsigned TMessageSearch::AddFolder(const std::vector<TListMsg*>& rows)
{
    // Folder numbers count up from zero, one per call; item.row is the index in rows, so rows
    // without a displayed message leave gaps in the numbering.
    const unsigned folder = folders++;
    const unsigned fields = query.Fields();
    const bool sender = fields & SearchField::Sender;
    const bool recipients = fields & SearchField::Recipients;
    const bool subject = fields & SearchField::Subject;
    items.reserve(items.size() + rows.size());
    for (size_t row = 0; row < rows.size(); ++row) {
        const TListMsg& summary = *rows[row];
        const TRFC822Msg* message = summary.DisplayedMessage();
        if (!message)
            continue;
        TSearchItem item;
        item.folder = folder;
        item.row = unsigned(row);
        // Each of the four fields ends with a NUL even when it is not searched, so Matches can
        // split them by position; unsearched fields stay empty.
        if (fields & SearchField::Headers) {
            const std::pair<const String*, bool> headers[] = {{&message->From(), sender},
                                                              {&message->To(), recipients},
                                                              {&message->CC(), recipients},
                                                              {&message->Subject(), subject}};
            for (const auto& [value, needed] : headers) {
                if (needed)
                    item.headers.append(value->Text(), value->Length());
                item.headers += '\0';
            }
        }
        const TRFC822Msg* joined = summary.Message();
        if (joined && joined->PartialParts()) {
            item.joined = StoredRanges(summary);
            item.range = item.joined.front();
        } else {
            item.range = RangeOf(*message, lastPath);
            lastPath = item.range.path;
        }
        items.push_back(std::move(item));
    }
    return folder;
}

bool TMessageSearch::Matches(const TSearchItem& item) const
{
    // The header texts in the order AddFolder keeps them.
    SubString fields[4];
    // Without header fields the string is empty and all four fields stay empty.
    for (size_t from = 0, i = 0; i < 4 && from < item.headers.size(); ++i) {
        const size_t end = item.headers.find('\0', from);
        fields[i] = SubString(item.headers.data() + from, unsigned(end - from));
        from = end + 1;
    }
    TSearchTexts texts;
    AppendHeaderText(fields[0], texts.sender);
    AppendHeaderText(fields[1], texts.recipients);
    // The CC text joins the To text behind a break, so that no match spans both.
    if (!fields[2].IsEmpty()) {
        AppendTextBreak(texts.recipients);
        AppendHeaderText(fields[2], texts.recipients);
    }
    AppendHeaderText(fields[3], texts.subject);
    // The headers alone can rule a message out before its body is read.
    if (!query.HeadersMayMatch(texts))
        return false;
    if (query.TextNeeded(texts)) {
        const std::span<const TStoredRange> parts =
            item.joined.empty() ? std::span(&item.range, 1) : std::span(item.joined);
        // The words let a plain 7-bit body that lacks one of them be skipped undecoded.
        AppendStoredMessageText(parts, texts.text, query.WordsTextNeeds(texts));
    }
    return query.Matches(texts);
}

void TMessageSearch::Run(unsigned threads, const std::function<void(const TSearchItem&)>& found,
                         const std::function<void(size_t)>& progress)
{
    // The counters are reset for each run, and items are read by all threads without a lock, so
    // they must not change during Run.
    next = 0;
    done = 0;
    std::mutex reporting;
    // found and progress share one lock, so no two callbacks run at once.
    const auto foundOne = [&](const TSearchItem& item) {
        const std::lock_guard<std::mutex> lock(reporting);
        found(item);
    };
    const auto progressed = [&](size_t count) {
        if (!progress)
            return;
        const std::lock_guard<std::mutex> lock(reporting);
        progress(count);
    };
    std::vector<std::thread> helpers;
    // threads counts the calling thread, which works too; zero acts as one.
    for (unsigned i = 1; i < std::max(threads, 1u); ++i)
        helpers.emplace_back([&] { Work(foundOne, progressed); });
    Work(foundOne, progressed);
    for (std::thread& helper : helpers)
        helper.join();
}

void TMessageSearch::Work(const std::function<void(const TSearchItem&)>& found,
                          const std::function<void(size_t)>& progress)
{
    while (!stopped) {
        // Each claim takes the next 64 items; a claim past the end means all are taken.
        const size_t first = next.fetch_add(Batch);
        if (first >= items.size())
            return;
        const size_t last = std::min(first + Batch, items.size());
        for (size_t i = first; i < last && !stopped; ++i) {
            if (Matches(items[i]))
                found(items[i]);
        }
        // Reports the running total of claimed items across all threads after each batch.
        progress(done += last - first);
    }
}
