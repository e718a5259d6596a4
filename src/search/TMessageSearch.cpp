#include "search/TMessageSearch.h"

#include "mime/message/TRFC822Msg.h"
#include "search/CaseFolding.h"
#include "search/MessageText.h"
#include "store/folders/TFolderSet.h"
#include "store/summaries/TListMsg.h"

#include <algorithm>
#include <mutex>
#include <thread>

namespace {

// Items a thread takes at a time: enough that taking costs nothing, few
// enough that the threads finish together.
constexpr size_t Batch = 64;

TStoredRange RangeOf(const TRFC822Msg& message)
{
    return {
        std::make_shared<const std::string>(message.FileName().Text(), message.FileName().Length()),
        message.Start(), message.End(), message.FromLineMode()};
}

std::string Copy(const String& text)
{
    return std::string(text.Text(), text.Length());
}

SubString View(const std::string& text)
{
    return SubString(text.data(), unsigned(text.size()));
}

} // namespace

std::vector<TStoredRange> StoredRanges(const TListMsg& summary)
{
    std::vector<TStoredRange> ranges;
    const TRFC822Msg* joined = summary.Message();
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
        if (sender)
            item.from = Copy(message->From());
        if (recipients) {
            item.recipients = Copy(message->To());
            if (!message->CC().IsEmpty())
                item.recipients += "\n" + Copy(message->CC());
        }
        if (subject)
            item.subject = Copy(message->Subject());
        item.parts = StoredRanges(summary);
        for (TStoredRange& range : item.parts) {
            if (lastPath && *range.path == *lastPath)
                range.path = lastPath;
            lastPath = range.path;
        }
        items.push_back(std::move(item));
    }
    return folder;
}

bool TMessageSearch::Matches(const TSearchItem& item) const
{
    TSearchTexts texts;
    AppendHeaderText(View(item.from), texts.sender);
    // To and CC each as header text of its own.
    const size_t cc = item.recipients.find('\n');
    AppendHeaderText(View(item.recipients.substr(0, cc)), texts.recipients);
    if (cc != std::string::npos) {
        AppendTextBreak(texts.recipients);
        AppendHeaderText(View(item.recipients.substr(cc + 1)), texts.recipients);
    }
    AppendHeaderText(View(item.subject), texts.subject);
    if (!query.HeadersMayMatch(texts))
        return false;
    if (query.TextNeeded(texts))
        AppendStoredMessageText(item.parts, texts.text);
    return query.Matches(texts);
}

void TMessageSearch::Run(unsigned threads, const std::function<void(const TSearchItem&)>& found,
                         const std::function<void(size_t)>& progress)
{
    next = 0;
    done = 0;
    std::mutex reporting;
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
        const size_t first = next.fetch_add(Batch);
        if (first >= items.size())
            return;
        const size_t last = std::min(first + Batch, items.size());
        for (size_t i = first; i < last && !stopped; ++i) {
            if (Matches(items[i]))
                found(items[i]);
        }
        progress(done += last - first);
    }
}
