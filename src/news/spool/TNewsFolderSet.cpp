/*
 * Keeps the newsgroups of a UUPC news spool and does their spool reading and writing. ReadActive
 * builds a TNewsFolder per active-list line; ReadNewsState rereads the history and the user's read
 * record when their stamps change; LoadArticles reads a group's index and article headers;
 * SaveReadState marks cross-posted copies read and writes the read record. StoreArticle appends an
 * article to a group under a lock made by creating the temporary active list exclusively, then
 * raises the group's high number in the active list. The groups' read lists, the history tables
 * and the read record's stamp are shared by these paths.
 */
#include "news/spool/TNewsFolderSet.h"

#include "core/dates/DateTime.h"
#include "core/prompter/TWaitCursor.h"
#include "mime/streams/ihstream.h"
#include "news/articles/TNewsMsg.h"
#include "news/spool/SpoolAccess.h"
#include "news/spool/SpoolFormats.h"
#include "platform/files/SafeFile.h"
#include "platform/files/TMailboxLock.h"
#include "platform/system/Environment.h"
#include "uupc/config/UupcConfiguration.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_set>

namespace {

// Fixed names in the spool and home directories, looked up through SpoolFilePath so their letter
// case on disk does not matter.
constexpr const char* ActiveName = "ACTIVE";
constexpr const char* HistoryName = "HISTORY";
constexpr const char* GroupDirectoryName = "NEWSBASE";
constexpr const char* ReadRecordName = "SNEWS.NRC";
constexpr const char* IndexSuffix = ".IDX";
constexpr const char* TemporaryActiveSuffix = ".$$$";
constexpr const char* ActiveBackupSuffix = ".bak";
constexpr const char* DateScanCode = "wdMyhmsz";
// How often the active list is written again when another program changed it meanwhile.
constexpr int ActiveRewriteAttempts = 5;

String ToString(std::string_view text)
{
    return String(unsigned(text.size()), text.data());
}

SubString View(const std::string& text)
{
    return SubString(text.data(), unsigned(text.size()));
}

std::string_view TextOf(const SubString& text)
{
    return std::string_view(text.Text(), text.Length());
}

// The logical line's group name (up to the first blank) and the rest.
void SplitReadRecordLine(std::string_view line, std::string_view& name, std::string_view& numbers)
{
    // A line with no blank or tab is all name and has no numbers.
    const size_t blank = line.find_first_of(" \t");
    name = line.substr(0, blank);
    numbers = blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1);
}

std::string ReadListOf(std::string_view numbers)
{
    // Every word is kept, number or not; FormatReadRecordLine drops the other words when the list
    // is written.
    std::string list = " ";
    for (std::string_view word : SplitWords(numbers)) {
        list += word;
        list += ' ';
    }
    return list;
}

// The group's line in an active list: where it lies and what it says.
struct TActivePlace
{
    size_t begin = 0;
    size_t end = 0; // before the line end
    TActiveLine line;
};

bool FindActiveLine(const std::string& active, const SubString& groupName, TActivePlace& place)
{
    size_t begin = 0;
    while (begin < active.size()) {
        size_t end = active.find('\n', begin);
        if (end == std::string::npos)
            end = active.size();
        size_t contentEnd = end;
        // The end excludes a CR, so rewriting the line keeps its CR LF; the first line that parses
        // and names the group wins.
        if (contentEnd > begin && active[contentEnd - 1] == '\r')
            --contentEnd;
        const std::string_view line(active.data() + begin, contentEnd - begin);
        TActiveLine parsed;
        if (ParseActiveLine(line, parsed) &&
            SubString(parsed.name.data(), unsigned(parsed.name.size())) == groupName) {
            place.begin = begin;
            place.end = contentEnd;
            place.line = parsed;
            return true;
        }
        begin = end + 1;
    }
    return false;
}

std::string WithRewrittenLine(const std::string& active, const TActivePlace& place, int64_t high)
{
    const std::string_view line(active.data() + place.begin, place.end - place.begin);
    // Only the high number changes; the low one is written back as read, zero-filled.
    return active.substr(0, place.begin) + RewriteActiveLine(line, place.line.low, high) +
           active.substr(place.end);
}

// The Subject and Date values of an article's header.
void HeaderValues(std::string_view article, std::string& subject, std::string& date)
{
    bool haveSubject = false;
    bool haveDate = false;
    for (std::string_view line : SplitLines(article)) {
        // The header ends at the first empty line; the first Subject and the first Date win.
        if (line.empty())
            break;
        const SubString view(line.data(), unsigned(line.size()));
        if (!haveSubject && view.StartsWith("Subject:")) {
            // Mid(8) and Mid(5) skip the field names, which are 8 and 5 characters long.
            const SubString value = view.Mid(8).Trim();
            subject.assign(value.Text(), value.Length());
            haveSubject = true;
        } else if (!haveDate && view.StartsWith("Date:")) {
            const SubString value = view.Mid(5).Trim();
            date.assign(value.Text(), value.Length());
            haveDate = true;
        }
    }
}

TTime IndexDate(const std::string& dateText)
{
    const TTime parsed = dateText.empty() ? 0 : ParseUtcDate(View(dateText), DateScanCode);
    // A missing or unparsable date gives the current time, so the index line always has a date.
    return parsed != 0 ? parsed : Now();
}

bool WriteAndSync(int fd, const std::string& text)
{
    return WriteAll(fd, text.data(), text.size()) && ::fsync(fd) == 0;
}

bool ReplaceContents(int fd, const std::string& text)
{
    // ftruncate leaves the offset where it was; the seek back to 0 keeps the new text from being
    // written after a hole.
    return ::ftruncate(fd, 0) == 0 && ::lseek(fd, 0, SEEK_SET) == 0 && WriteAndSync(fd, text);
}

// The mode for new spool files: the active list's, as the news system keeps
// its spool readable alike.
mode_t SpoolFileMode(int activeFd)
{
    struct stat info;
    // Execute and special bits are dropped; 0644 is used when fstat fails.
    return ::fstat(activeFd, &info) == 0 ? info.st_mode & 0666 : 0644;
}

// Opens a group file or index for appending through SpoolAccessRetry. A group
// the news system has not delivered to yet has neither: they are created,
// with the group directory when that is missing too, as its delivery does.
int OpenForAppending(const SubString& groupName, const String& path, mode_t mode)
{
    return SpoolAccessRetry(groupName, path, [&path, mode] {
        const int flags = O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC;
        int fd = ::open(path.CStr(), flags, mode);
        if (fd < 0 && errno == ENOENT) {
            const String directory = path.BeforeLast('/');
            // Each read bit gains the matching execute bit: 0644 gives 0755 and 0640 gives 0750.
            // Only the last directory level is made, and EEXIST means another program made it
            // first.
            const mode_t searchable = mode | ((mode & 0444) >> 2);
            if (::mkdir(directory.CStr(), searchable) == 0 || errno == EEXIST)
                fd = ::open(path.CStr(), flags, mode);
        }
        return fd;
    });
}

// Takes back bytes written from start on, unless another program has
// appended after them: its data must stay.
void TakeBack(int fd, off_t start)
{
    struct stat info;
    const off_t written = ::lseek(fd, 0, SEEK_CUR);
    // The offset is the end of this program's write; the file is cut only when its size still
    // equals that end, so an append by another program stays.
    if (written >= start && ::fstat(fd, &info) == 0 && info.st_size == written)
        (void)::ftruncate(fd, start);
}

// Appends the article and its end line to the group file and its line to the
// index, both flushed to disk. On failure neither file keeps a piece of it.
bool AppendArticle(int groupFd, int indexFd, std::string article, int64_t number)
{
    std::string subject;
    std::string date;
    HeaderValues(article, subject, date);
    // The end line must start a line of its own.
    if (!article.empty() && article.back() != '\n')
        article += '\n';
    article += ArticleEndLine;
    article += '\n';
    // These ends are where a failed write is taken back to.
    const off_t groupEnd = ::lseek(groupFd, 0, SEEK_END);
    const off_t indexEnd = ::lseek(indexFd, 0, SEEK_END);
    if (groupEnd < 0 || indexEnd < 0)
        return false;
    if (!WriteAndSync(groupFd, article)) {
        TakeBack(groupFd, groupEnd);
        return false;
    }
    // Appending puts the article after whatever another program appended
    // meanwhile: where it starts is known only now.
    const off_t offset = ::lseek(groupFd, 0, SEEK_CUR) - off_t(article.size());
    const std::string indexLine = FormatIndexLine(offset, number, IndexDate(date), subject);
    if (offset >= 0 && WriteAndSync(indexFd, indexLine))
        return true;
    TakeBack(indexFd, indexEnd);
    // The index is taken back first; the group file is then cut back to where the article began,
    // again only if nothing was appended after it.
    TakeBack(groupFd, offset);
    return false;
}

// The spool's write lock: the temporary active list, created exclusively.
// It becomes the new active list, or is removed when the lock goes.
class TSpoolLock
{
public:
    // O_EXCL makes an existing temporary active list fail with EEXIST, which SpoolAccessRetry
    // treats as a sharing error: it waits, then asks the user.
    TSpoolLock(const SubString& groupName, const String& temporaryPath, int activeFd)
        : path(temporaryPath)
    {
        const mode_t mode = SpoolFileMode(activeFd);
        fd = SpoolAccessRetry(groupName, path, [this, mode] {
            return ::open(path.CStr(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        });
    }
    ~TSpoolLock()
    {
        if (fd < 0)
            return;
        ::close(fd);
        // The temporary file is removed unless it has become the active list, which releases the
        // lock on every failing path.
        if (!replaced)
            ::unlink(path.CStr());
    }
    TSpoolLock(const TSpoolLock&) = delete;
    TSpoolLock& operator=(const TSpoolLock&) = delete;

    bool IsHeld() const { return fd >= 0; }

    // Writes the active list with the group's high number raised to number
    // and puts it in the active list's place, the old one kept as the backup.
    // A program that ignores the lock may have changed the active list since
    // it was read (at the stamp given): its changes are taken over.
    bool ReplaceActive(const String& activePath, TFileStamp activeRead, std::string active,
                       const SubString& groupName, TActivePlace place, int64_t number)
    {
        // Each pass writes the list into the temporary file, then compares the active list's stamp
        // with the one read; if another program changed it, its text is reread and the line
        // rewritten, up to five writes, after which the last one goes ahead. The high number is
        // never set below what the current list holds.
        for (int attempt = 1;; ++attempt) {
            const std::string updated =
                WithRewrittenLine(active, place, std::max(number, place.line.high));
            if (!ReplaceContents(fd, updated))
                return false;
            const TFileStamp now = FileStamp(activePath.CStr());
            if (now == activeRead || attempt >= ActiveRewriteAttempts)
                break;
            activeRead = now;
            // A list that can no longer be read or no longer names the group ends the store; the
            // destructor removes the temporary file.
            if (!ReadWholeFile(activePath, active) || !FindActiveLine(active, groupName, place))
                return false;
        }
        // The old active list is kept under the .bak suffix.
        replaced = ReplaceFile(path, activePath, activePath + ActiveBackupSuffix);
        return replaced;
    }

private:
    String path;
    int fd = -1;
    bool replaced = false;
};

// Closes the descriptors it was given when it goes.
class TDescriptors
{
public:
    ~TDescriptors()
    {
        // Negative descriptors from failed opens are skipped, so Add can take an open's result
        // directly.
        for (int fd : fds) {
            if (fd >= 0)
                ::close(fd);
        }
    }
    int Add(int fd)
    {
        fds.push_back(fd);
        return fd;
    }

private:
    std::vector<int> fds;
};

} // namespace

TNewsFolderSet::TNewsFolderSet()
{
    // Without a nonempty UUPCNEWS directory and a true snews() setting the set stays disabled, and
    // ReadActive, ReadNewsState, SaveReadState and StoreArticle return early.
    String directory;
    if (!GetEnvironment("UUPCNEWS", directory) || directory.IsEmpty() ||
        !TheUupcConfiguration().snews())
        return;
    enabled = true;
    spoolDirectory = directory;
    activePath = SpoolFilePath(spoolDirectory, ActiveName);
    historyPath = SpoolFilePath(spoolDirectory, HistoryName);
}

String TNewsFolderSet::ReadRecordPath() const
{
    return SpoolFilePath(TheUupcConfiguration().Home(), ReadRecordName);
}

TNewsFolder* TNewsFolderSet::FindGroup(const SubString& name) const
{
    return groups.FirstThat([&name](const TNewsFolder& group) { return group.Name() == name; });
}

bool TNewsFolderSet::ReadActive()
{
    if (!enabled)
        return false;
    std::string text;
    if (!ReadSpoolFile(spoolDirectory, activePath, text))
        return false;
    const String groupDirectory = SpoolFilePath(spoolDirectory, GroupDirectoryName);
    for (std::string_view line : SplitLines(text)) {
        TActiveLine active;
        if (!ParseActiveLine(line, active))
            continue;
        const String name = ToString(active.name);
        // A known group keeps its folder and loaded articles; only its posting flag is refreshed,
        // so rereading the list adds no group twice.
        if (TNewsFolder* known = FindGroup(name)) {
            known->posting = active.posting;
            continue;
        }
        const String baseName = ToString(active.baseName);
        // Group file and index lie in the group directory: base name comp-x gives comp-x and
        // comp-x.IDX there, each in the letter case found on disk.
        groups.Add(new TNewsFolder(*this, name, SpoolFilePath(groupDirectory, baseName),
                                   SpoolFilePath(groupDirectory, baseName + IndexSuffix),
                                   active.posting));
    }
    return true;
}

void TNewsFolderSet::ReadNewsState()
{
    if (!enabled)
        return;
    const TFileStamp history = FileStamp(historyPath.CStr());
    // History and read record are reread only when their stamps changed since they were last read.
    if (history != historyStamp) {
        ReadHistory();
        historyStamp = history;
    }
    const TFileStamp record = FileStamp(ReadRecordPath().CStr());
    if (record != readRecordStamp) {
        ReadReadRecord();
        readRecordStamp = record;
    }
}

void TNewsFolderSet::ReadHistory()
{
    historyLines.clear();
    historyById.clear();
    std::string text;
    if (!ReadWholeFile(historyPath, text))
        return;
    for (std::string_view line : SplitLines(text)) {
        const std::vector<std::string_view> words = SplitWords(line);
        if (words.empty())
            continue;
        // Message-IDs are looked up in lower case.
        historyById.emplace(LowerAscii(words[0]), historyLines.size());
        historyLines.push_back(std::string(line) + " ");
    }
}

void TNewsFolderSet::ReadReadRecord()
{
    std::string text;
    // An unreadable read record leaves the current read lists and foreign lines as they are.
    if (!ReadWholeFile(ReadRecordPath(), text))
        return;
    foreignReadLines.clear();
    for (const std::string& line : JoinReadRecordLines(text)) {
        std::string_view name;
        std::string_view numbers;
        SplitReadRecordLine(line, name, numbers);
        // A name with a backslash would continue its line when written again.
        if (name.empty() || name.size() > 255 || name.find('\\') != std::string_view::npos)
            continue;
        if (TNewsFolder* group = FindGroup(ToString(name)))
            group->SetReadList(ReadListOf(numbers));
        else
            foreignReadLines.push_back(line);
    }
}

void TNewsFolderSet::LoadIndex(TNewsFolder& group)
{
    const String& indexPath = group.IndexFile();
    std::string text;
    // A group nothing was delivered to yet has no index: it is empty.
    const bool delivered = ::access(indexPath.CStr(), F_OK) == 0 || errno != ENOENT;
    // When the user gives up, the articles loaded before stay as they were.
    if (delivered && !ReadSpoolFile(group.Name(), indexPath, text))
        return;

    // Articles read since the read record was written stay read.
    std::unordered_set<int64_t> readHere;
    for (TRFC822Msg* article : group.articles) {
        if (article->IsIncoming() && article->IsRead())
            readHere.insert(static_cast<TNewsMsg*>(article)->ArticleNumber());
    }
    // Summaries point at the articles, so they are dropped before the list is cleared.
    group.DropSummaries();
    group.articles.Clear();

    const std::unordered_set<int64_t> readNumbers = ReadNumbers(group.readList);
    const int64_t groupSize = FileSize(group.groupFile.CStr());
    for (std::string_view line : CompleteLines(text)) {
        TIndexLine index;
        // Lines that do not parse, article number 0 and offsets at or past the group file's end
        // are skipped.
        if (!ParseIndexLine(line, index) || index.number == 0 || index.offset >= groupSize)
            continue;
        auto* article = new TNewsMsg(group.groupFile, index.offset, index.number,
                                     !readNumbers.count(index.number));
        if (readHere.count(index.number))
            article->MarkReadWithoutReceipt();
        group.articles.AddTail(article);
    }
    group.changed = false;
    group.loaded = true;
    group.indexStamp = FileStamp(indexPath.CStr());
}

void TNewsFolderSet::LoadArticles(TNewsFolder& group)
{
    const TWaitCursor wait;
    ReadNewsState();
    // The index is read again when the group was never loaded, StoreArticle added to it, or its
    // stamp moved.
    if (!group.loaded || group.changed || FileStamp(group.IndexFile().CStr()) != group.indexStamp)
        LoadIndex(group);
    const bool allRead = group.articles.FirstThat([](const TRFC822Msg& article) {
        return !static_cast<const TNewsMsg&>(article).HeaderLoaded();
    }) == nullptr;
    // With every header already loaded nothing more is read, and MarkWithdrawnRead does not run
    // again.
    if (allRead)
        return;
    // This open only puts the group file through the retries and prompt of SpoolAccessRetry;
    // ifhstream then opens the file itself.
    const int fd = OpenSpoolFile(group.Name(), group.groupFile);
    if (fd < 0)
        return;
    ::close(fd);
    ifhstream in(group.groupFile);
    // Headers are read in list order, which is index order.
    for (TRFC822Msg* article : group.articles) {
        auto* news = static_cast<TNewsMsg*>(article);
        if (!news->HeaderLoaded())
            news->ReadFromSpool(in);
    }
    MarkWithdrawnRead(group);
}

void TNewsFolderSet::MarkWithdrawnRead(TNewsFolder& group)
{
    std::unordered_set<std::string> cancelled;
    for (TRFC822Msg* article : group.articles) {
        auto* news = static_cast<TNewsMsg*>(article);
        if (news->IsCancelControl()) {
            const String& id = news->CancelledMessageId();
            cancelled.insert(LowerAscii(TextOf(id)));
        } else if (news->IsExpired()) {
            news->MarkReadWithoutReceipt();
        }
    }
    if (cancelled.empty())
        return;
    for (TRFC822Msg* article : group.articles) {
        const String& id = article->MessageId();
        if (!id.IsEmpty() && cancelled.count(LowerAscii(TextOf(id))))
            static_cast<TNewsMsg*>(article)->MarkReadWithoutReceipt();
    }
}

void TNewsFolderSet::SaveReadState(TNewsFolder& group)
{
    const bool readSome = group.articles.FirstThat([](const TRFC822Msg& article) {
        return article.LeavesFolder();
    }) != nullptr;
    group.DropSummaries();
    // Summaries are dropped even when nothing is written; with no article that LeavesFolder there
    // is nothing to record.
    if (!enabled || !readSome)
        return;
    ReadNewsState();
    for (TRFC822Msg* article : group.articles) {
        if (article->IsIncoming() && article->IsRead())
            MarkCrossPosts(*static_cast<TNewsMsg*>(article));
    }
    WriteReadRecord();
}

void TNewsFolderSet::MarkCrossPosts(const TNewsMsg& article)
{
    const String& id = article.MessageId();
    const auto found = historyById.find(LowerAscii(TextOf(id)));
    if (id.IsEmpty() || found == historyById.end())
        return;
    const std::vector<std::string_view> words = SplitWords(historyLines[found->second]);
    // History words are the ID, the time, then group and number pairs: "<id> 123 comp.x 00000007
    // comp.y 00000012" visits comp.x 7 and comp.y 12.
    for (size_t i = 2; i + 1 < words.size(); i += 2) {
        TNewsFolder* group = FindGroup(ToString(words[i]));
        int64_t number = 0;
        if (!group || !ParseNumber(words[i + 1], number) || number == 0)
            continue;
        // In a loaded group the copy is marked directly, the article itself excepted.
        if (group->loaded) {
            TNewsMsg* copy = group->FindArticle(number);
            if (copy && copy != &article)
                copy->MarkReadWithoutReceipt();
        } else if (!ReadNumbers(group->readList).count(number)) {
            // A group not opened yet learns it through its read list.
            if (!group->hasReadList)
                group->readList = ' ';
            group->readList += std::to_string(number) + " ";
            group->hasReadList = true;
        }
    }
}

bool TNewsFolderSet::WriteReadRecord()
{
    const String path = ReadRecordPath();
    // Another reader may have written the record since it was read: take its
    // numbers in first, so that nothing it recorded is lost.
    if (FileStamp(path.CStr()) != readRecordStamp) {
        ReadReadRecord();
        readRecordStamp = FileStamp(path.CStr());
    }
    std::string text;
    for (TNewsFolder* group : groups) {
        // A loaded group with articles rebuilds its list from them; a loaded but empty group keeps
        // the list it had.
        if (group->loaded && !group->articles.IsEmpty()) {
            group->readList = group->ReadListOfArticles();
            group->hasReadList = true;
        }
        if (!group->hasReadList)
            continue;
        text += FormatReadRecordLine(TextOf(group->Name()), group->readList);
    }
    for (const std::string& line : foreignReadLines) {
        std::string_view name;
        std::string_view numbers;
        SplitReadRecordLine(line, name, numbers);
        // Foreign lines pass through FormatReadRecordLine too, so their words that are no numbers
        // are dropped.
        text += FormatReadRecordLine(name, ReadListOf(numbers));
    }
    if (!WriteFileAtomically(path, text.data(), text.size()))
        return false;
    // The new stamp keeps ReadNewsState from rereading this program's own write.
    readRecordStamp = FileStamp(path.CStr());
    return true;
}

// Returns the new article number, or -1 on any failure. The steps run in order: read the file,
// open the active list, take the spool lock, read the list through the same descriptor and find
// the group's line, open the group file, take its mailbox lock, open the index, append, replace
// the active list. Locals go in reverse: the mailbox lock is released, then the spool lock, then
// the descriptors are closed.
int64_t TNewsFolderSet::StoreArticle(TNewsFolder& group, const SubString& file)
{
    std::string article;
    if (!enabled || !ReadWholeFile(file, article))
        return -1;
    TDescriptors open;
    const int activeFd = open.Add(OpenSpoolFile(group.Name(), activePath));
    if (activeFd < 0)
        return -1;
    TSpoolLock lock(group.Name(), activePath + TemporaryActiveSuffix, activeFd);
    if (!lock.IsHeld())
        return -1;

    std::string active;
    // This stamp, taken under the lock, is what ReplaceActive compares with to see changes by
    // programs that ignore the lock.
    const TFileStamp activeRead = FileStamp(activePath.CStr());
    TActivePlace place;
    if (!ReadDescriptor(activeFd, active) || !FindActiveLine(active, group.Name(), place))
        return -1;
    // The next number follows the list's high one: 00000041 gives 42.
    const int64_t number = place.line.high + 1;
    group.posting = place.line.posting;

    // The temporary active list is held: creating the group's files cannot race
    // another writer.
    const mode_t mode = SpoolFileMode(activeFd);
    const int groupFd = open.Add(OpenForAppending(group.Name(), group.groupFile, mode));
    if (groupFd < 0)
        return -1;
    // News programs that lock group files as mailboxes are kept out meanwhile.
    const TMailboxLock groupLock(group.groupFile);
    if (!groupLock.IsHeld())
        return -1;
    const int indexFd = open.Add(OpenForAppending(group.Name(), group.IndexFile(), mode));
    if (indexFd < 0 || !AppendArticle(groupFd, indexFd, std::move(article), number) ||
        !lock.ReplaceActive(activePath, activeRead, std::move(active), group.Name(), place, number))
        return -1;
    // Makes the next LoadArticles read the group's index again.
    group.changed = true;
    return number;
}

bool TNewsFolderSet::AppendHistoryLine(const SubString& messageId,
                                       const std::vector<THistoryCopy>& copies)
{
    // The line is appended without the spool lock, retries or a sync; a missing history file is
    // created with mode 0644, and false means the open or the write failed.
    const std::string line = FormatHistoryLine(TextOf(messageId), Now(), copies);
    TDescriptors open;
    const int fd =
        open.Add(::open(historyPath.CStr(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644));
    return fd >= 0 && WriteAll(fd, line.data(), line.size());
}
