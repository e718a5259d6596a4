#include "store/files/TFolderFile.h"

#include "core/diagnostics/MessageBoxes.h"
#include "core/prompter/TPrompter.h"
#include "core/prompter/TWaitCursor.h"
#include "core/strings/Ansi.h"
#include "mime/streams/FolderLines.h"
#include "mime/streams/ihstream.h"
#include "platform/files/SafeFile.h"
#include "platform/files/TMailboxLock.h"
#include "platform/files/fdstreambuf.h"
#include "store/folders/FolderNames.h"
#include "store/folders/TFolder.h"
#include "uupc/config/UupcConfiguration.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <ostream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <unordered_map>

namespace {

constexpr int ProductText = 4001;
constexpr int FatalErrorText = 4011;
constexpr int FileNotFoundText = 4521;
constexpr int NotAFolderText = 4522;
constexpr int CannotCreateText = 4526;
constexpr int LockedText = 4258;
constexpr unsigned SmallFileSize = 24;
constexpr unsigned LineEndLength = 2;
constexpr int64_t PageSize = 4096;
constexpr int MaxWaitsForRest = 50;

bool EndsWithIgnoringCase(const SubString& text, const SubString& end)
{
    return !end.IsEmpty() && text.Length() >= end.Length() && text.Right(end.Length()) == end;
}

// A file nobody may write is the user's way of keeping it as it is, also
// from a program that may write anything.
bool IsReadOnly(const struct stat& info)
{
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

int64_t DescriptorSize(int fd)
{
    struct stat info;
    return ::fstat(fd, &info) == 0 ? info.st_size : -1;
}

// The file ends where another process may be seeing only part of a write: a
// mail system writes a message at once, but a reader can meet the first pages
// of it before the rest. A message ends in a line end; a cut falls on a page.
bool LooksCut(int fd, int64_t end)
{
    char last = '\n';
    return end > 0 && (end % PageSize == 0 || ::pread(fd, &last, 1, end - 1) != 1 || last != '\n');
}

// Copies what was appended to source since from to target, until source stops
// growing; from follows the bytes copied. When the copy ends where a write may
// still be under way, it waits a moment for the rest, so that a message does
// not arrive in two pieces with others in between.
bool CarryOver(int source, int64_t& from, int target)
{
    bool copied = false;
    for (int waits = 0;;) {
        const int64_t size = DescriptorSize(source);
        if (size > from) {
            if (!CopyBytes(source, from, size, target))
                return false;
            from = size;
            copied = true;
            continue;
        }
        if (size < 0)
            return false;
        if (!copied || waits == MaxWaitsForRest || !LooksCut(source, from))
            return true;
        ++waits;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// A descriptor closed with the object unless released.
class TDescriptor
{
public:
    explicit TDescriptor(int descriptor) : fd(descriptor) {}
    ~TDescriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    int Get() const { return fd; }
    int Release()
    {
        const int released = fd;
        fd = -1;
        return released;
    }

private:
    int fd;
};

// Finds fresh messages by Message-ID (letter case ignored), each one once and
// in file order, so that a reload stays linear in the number of messages.
class TMessageIdIndex
{
public:
    static constexpr size_t None = SIZE_MAX;

    explicit TMessageIdIndex(const std::vector<TRFC822Msg*>& messages) : next(messages.size(), None)
    {
        heads.reserve(messages.size());
        for (size_t i = 0; i < messages.size(); ++i) {
            auto [slot, added] = heads.try_emplace(messages[i]->MessageId(), TChain{i, i});
            if (!added) {
                next[slot->second.last] = i;
                slot->second.last = i;
            }
        }
    }

    // The first message with the ID not taken yet, or None.
    size_t Take(const String& id)
    {
        const auto slot = heads.find(id);
        if (slot == heads.end() || slot->second.first == None)
            return None;
        const size_t taken = slot->second.first;
        slot->second.first = next[taken];
        return taken;
    }

private:
    struct TChain
    {
        size_t first;
        size_t last;
    };
    struct TCaseBlindHash
    {
        size_t operator()(const String& text) const
        {
            size_t hash = 14695981039346656037ull;
            for (unsigned i = 0; i < text.Length(); ++i) {
                char c = text[i];
                if (c >= 'A' && c <= 'Z')
                    c = static_cast<char>(c - 'A' + 'a');
                hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
            }
            return hash;
        }
    };

    std::unordered_map<String, TChain, TCaseBlindHash> heads;
    std::vector<size_t> next;
};

} // namespace

TFolderFile::TFolderFile(TFolder* folder, const SubString& filePath) : path(filePath), owner(folder)
{
    ifhstream in(path);
    if (!static_cast<rfc822msgstreambuf*>(in.Buffer())->IsOpen()) {
        CreateEmpty();
        return;
    }
    String line;
    ReadLine(in, line);
    fromForm = IsFromLine(line);
    empty = in.GetLength() < SmallFileSize;
}

TFolderFile::~TFolderFile()
{
    if (retired >= 0)
        ::close(retired);
}

void TFolderFile::CreateEmpty()
{
    const int fd = ::open(path.CStr(), O_WRONLY | O_CREAT | O_CLOEXEC, TRFC822Msg::MailFileMode);
    if (fd < 0) {
        const String reason = Utf8ToAnsi(std::strerror(errno));
        ThePrompter().SetWaitCursor(false);
        ErrorBox(CannotCreateText, FatalErrorText, {Utf8ToAnsi(path), reason});
        std::exit(EXIT_FAILURE);
    }
    ::close(fd);
    fromForm = false;
    empty = true;
}

bool TFolderFile::IsUserMailbox() const
{
    return false;
}

void TFolderFile::ReportFileProblem(int textId) const
{
    ThePrompter().SetWaitCursor(false);
    ErrorBox(textId, ProductText, {Utf8ToAnsi(path)});
}

bool TFolderFile::ReadMessages(TFileMsgList& into)
{
    // The stamp is taken before reading: a change while reading shows as a
    // change at the next look.
    TFileStamp before = FileStamp(path.CStr());
    ifhstream in(path);
    readable = false;
    if (!static_cast<rfc822msgstreambuf*>(in.Buffer())->IsOpen()) {
        modified = before;
        ReportFileProblem(FileNotFoundText);
        return false;
    }
    before.size = in.GetLength();
    modified = before;
    String line;
    if (!ReadLine(in, line))
        return readable = true;
    if (line.TrimRight() == SubString(MailboxSeparator, MailboxSeparatorLength)) {
        fromForm = false;
    } else if (IsFromLine(line)) {
        fromForm = true;
    } else {
        ReportFileProblem(NotAFolderText);
        return false;
    }
    while (!line.IsEmpty()) {
        auto* message = new TRFC822Msg(path, IsUserMailbox());
        message->ReadFromFolder(in, line, fromForm);
        // A separator line that closes the file starts no message.
        if (line.IsEmpty() && message->Start() == message->End())
            delete message;
        else
            into.Add(message);
    }
    // What lies beyond a read that stopped early is no message in memory: a
    // rewrite carries it over as it stands.
    modified.size = in.GetPosition();
    return readable = true;
}

bool TFolderFile::LoadMessages()
{
    messages.Clear();
    return ReadMessages(messages);
}

bool TFolderFile::HasChanged() const
{
    return FileStamp(path.CStr()) != modified;
}

bool TFolderFile::RefreshIfChanged()
{
    CarryLateBytes();
    if (!HasChanged())
        return false;
    ReloadMessages();
    return true;
}

bool TFolderFile::ReloadMessages()
{
    TFileMsgList freshList;
    const bool read = ReadMessages(freshList);
    // Nothing in memory yet: there is no status to carry over.
    if (messages.Count() == 0) {
        messages = std::move(freshList);
        return read;
    }
    std::vector<TRFC822Msg*> fresh;
    fresh.reserve(freshList.Count());
    while (TRFC822Msg* message = freshList.RemoveHead(false))
        fresh.push_back(message);

    TMessageIdIndex index(fresh);
    TFileMsgList merged;
    while (TRFC822Msg* message = messages.RemoveHead(false)) {
        const size_t match = index.Take(message->MessageId());
        if (match == TMessageIdIndex::None) {
            delete message;
            continue;
        }
        message->TakePositionFrom(*fresh[match]);
        delete fresh[match];
        fresh[match] = nullptr;
        merged.AddTail(message);
    }
    for (TRFC822Msg* message : fresh) {
        if (message)
            merged.AddTail(message);
    }
    messages = std::move(merged);
    return read;
}

bool TFolderFile::NeedsRewrite() const
{
    return messages.FirstThat([](const TRFC822Msg& m) { return m.LeavesFolder(); }) != nullptr;
}

TFolderFile::Fate TFolderFile::Decide(const TRFC822Msg& message) const
{
    if (message.IsDeleted() || message.IsDiscarded())
        return Fate::Drop;
    if (message.MoveTarget())
        return Fate::Leave;
    const TFolder* assigned = message.RuleMoveTarget();
    if (!assigned || (assigned == owner && !message.IsIncoming()) ||
        (message.IsIncoming() && !message.IsRead()))
        return Fate::Keep;
    return Fate::Leave;
}

bool TFolderFile::WriteMessage(TRFC822Msg& message, std::ostream& out, bool form)
{
    return message.WriteToFolder(out, form);
}

bool TFolderFile::Rewrite()
{
    const TWaitCursor wait;
    const TMailboxLock lock(path);
    if (!lock.IsHeld())
        return ReportLocked();
    Step(TRewriteStep::Locked);
    CarryLateBytesLocked();
    // The file as it is now: whatever is appended to it from here on is
    // carried into the new file, also after the new one took its place.
    TDescriptor old(::open(path.CStr(), O_RDONLY | O_CLOEXEC));
    if (HasChanged())
        ReloadMessages();
    // A mail system that ignores the locks may be in the middle of writing a
    // message: the rest of it is awaited before the messages are written.
    for (int waits = 0;
         old.Get() >= 0 && waits < MaxWaitsForRest && LooksCut(old.Get(), modified.size); ++waits) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (HasChanged())
            ReloadMessages();
    }
    // A file that is no folder file is left alone: writing what memory holds
    // of it would lose the rest.
    if (!readable)
        return false;
    int64_t carried = modified.size > 0 ? modified.size : 0;

    struct stat oldInfo;
    const bool hasOld = old.Get() >= 0 && ::fstat(old.Get(), &oldInfo) == 0;
    if (hasOld && IsReadOnly(oldInfo))
        return ReportWriteError(EACCES, path);
    const String newPath = NewPath();
    ::unlink(newPath.CStr());
    ofdstream out;
    if (!out.Create(newPath, hasOld ? oldInfo.st_mode & 07777 : TRFC822Msg::MailFileMode))
        return ReportWriteError(errno, newPath);
    if (hasOld) {
        // A shared mailbox keeps its group where the system lets us.
        [[maybe_unused]] const int ignored = ::fchown(out.Descriptor(), -1, oldInfo.st_gid);
    }
    Step(TRewriteStep::NewFileCreated);

    std::vector<TRFC822Msg*> all;
    all.reserve(messages.Count());
    for (TRFC822Msg* message : messages)
        all.push_back(message);
    std::vector<Fate> fates(all.size());
    for (size_t i = 0; i < all.size(); ++i) {
        fates[i] = Decide(*all[i]);
        if (fates[i] != Fate::Keep)
            continue;
        if (!WriteMessage(*all[i], out, fromForm))
            return Abandon(errno, newPath, all, fates);
        Step(TRewriteStep::MessageWritten);
    }
    // Messages are in their new folders (and on disk) before this file lets them go.
    for (size_t i = 0; i < all.size(); ++i) {
        if (fates[i] != Fate::Leave)
            continue;
        TRFC822Msg& message = *all[i];
        TFolder* const moveTarget = message.MoveTarget();
        TFolder* const target = moveTarget ? moveTarget : message.RuleMoveTarget();
        if (target->AddMessage(&message)) {
            fates[i] = Fate::Moved;
            continue;
        }
        // Refused: the message stays here and tries again at the next rewrite.
        fates[i] = Fate::Keep;
        if (!WriteMessage(message, out, fromForm))
            return Abandon(errno, newPath, all, fates);
        if (moveTarget)
            message.SetMoveTarget(moveTarget);
        else
            message.SetRuleMoveTarget(target);
    }
    Step(TRewriteStep::MessagesMoved);

    out.flush();
    const int64_t written = out.Tell();
    if (!out || (old.Get() >= 0 && !CarryOver(old.Get(), carried, out.Descriptor())) ||
        !out.SyncToDisk() || !out.Close())
        return Abandon(errno, newPath, all, fates);
    Step(TRewriteStep::NewFileSynced);
    // A folder file that is a symbolic link stays one: its target is replaced.
    const String target = LinkTarget();
    const String backupPath = BackupPath();
    if (TheUupcConfiguration().backup() && !backupPath.IsEmpty()) {
        if (!MakeBackup(target, backupPath))
            return Abandon(errno, backupPath, all, fates);
        Step(TRewriteStep::BackupMade);
    }
    if (!ReplaceFile(newPath, target, SubString()))
        return Abandon(errno, target, all, fates);
    Step(TRewriteStep::Replaced);

    if (old.Get() >= 0)
        Retire(old.Release(), carried);
    CarryLateBytesLocked();
    messages.Clear(false);
    for (size_t i = 0; i < all.size(); ++i) {
        if (fates[i] == Fate::Keep)
            messages.Add(all[i]);
        else if (fates[i] == Fate::Drop)
            delete all[i];
    }
    // Bytes carried over are not in memory yet: the size of what memory holds
    // makes them show as a change, so the next look reads them.
    modified = FileStamp(path.CStr());
    modified.size = written;
    empty = messages.IsEmpty();
    Step(TRewriteStep::Finished);
    return true;
}

bool TFolderFile::Abandon(int error, const String& failedPath, const std::vector<TRFC822Msg*>& all,
                          const std::vector<Fate>& fates)
{
    ::unlink(NewPath().CStr());
    messages.Clear(false);
    for (size_t i = 0; i < all.size(); ++i) {
        if (fates[i] != Fate::Moved)
            messages.AddTail(all[i]);
    }
    // Messages written into the new file point into it now; the old file
    // gives them their places back.
    ReloadMessages();
    return ReportWriteError(error, failedPath);
}

bool TFolderFile::ReportLocked() const
{
    ThePrompter().SetWaitCursor(false);
    ErrorBox(LockedText, ProductText, {Utf8ToAnsi(path)});
    return false;
}

bool TFolderFile::ReportWriteError(int error, const String& failedPath) const
{
    ThePrompter().SetWaitCursor(false);
    errno = error;
    FileErrorBox(Utf8ToAnsi(failedPath));
    return false;
}

bool TFolderFile::RewriteIfNeeded()
{
    return !NeedsRewrite() || Rewrite();
}

bool TFolderFile::Append(TRFC822Msg* message)
{
    const TMailboxLock lock(path);
    if (!lock.IsHeld())
        return ReportLocked();
    CarryLateBytesLocked();
    if (HasChanged()) {
        // Pending changes survive a reload; otherwise the file is simply read
        // again when it is next needed.
        if (NeedsRewrite()) {
            ReloadMessages();
        } else {
            messages.Clear();
            modified = TFileStamp();
        }
    }
    struct stat info;
    if (::stat(path.CStr(), &info) == 0 && IsReadOnly(info))
        return ReportWriteError(EACCES, path);
    const bool loaded = !HasChanged();
    const int64_t before = modified.size;
    if (!message->AppendToFolderFile(path, fromForm))
        return ReportWriteError(errno, path);
    empty = false;
    if (!loaded) {
        delete message;
        return true;
    }
    messages.Add(message);
    const int64_t written = message->End() + LineEndLength - message->Start() +
                            (fromForm ? 0 : MailboxSeparatorLength + LineEndLength);
    const TFileStamp now = FileStamp(path.CStr());
    // Anything else that went into the file meanwhile makes the next look read it.
    modified = now.size == before + written ? now : TFileStamp();
    return true;
}

int64_t TFolderFile::Size() const
{
    return FileSize(path.CStr());
}

bool TFolderFile::RenameTo(const SubString& newPath)
{
    if (IsSameText(newPath, path))
        return true;
    const String oldBackup = BackupPath();
    if (!RenameWithoutReplacing(path, newPath))
        return false;
    path = newPath;
    const String newBackup = BackupPath();
    if (!oldBackup.IsEmpty() && !newBackup.IsEmpty())
        RenameWithoutReplacing(oldBackup, newBackup);
    for (TRFC822Msg* message : messages)
        message->SetFileName(path);
    return true;
}

void TFolderFile::DeleteFolderFiles()
{
    messages.Clear();
    ::unlink(path.CStr());
    const String backupPath = BackupPath();
    if (!backupPath.IsEmpty())
        ::unlink(backupPath.CStr());
    Retire(-1, 0);
    modified = FileStamp(path.CStr());
}

String TFolderFile::LinkTarget() const
{
    struct stat info;
    if (::lstat(path.CStr(), &info) != 0 || !S_ISLNK(info.st_mode))
        return path;
    char* resolved = ::realpath(path.CStr(), nullptr);
    if (!resolved)
        return path;
    const String target(resolved);
    std::free(resolved);
    return target;
}

String TFolderFile::BasePath() const
{
    const String file = LinkTarget();
    const String& mailExt = TheUupcConfiguration().MailExt();
    return EndsWithIgnoringCase(file, mailExt) ? String(file.Left(file.Length() - mailExt.Length()))
                                               : file;
}

String TFolderFile::NewPath() const
{
    const String file = LinkTarget();
    String newPath = BasePath() + ".new";
    if (IsSameText(newPath, file))
        newPath = file + ".new";
    return newPath;
}

String TFolderFile::BackupPath() const
{
    const String backupPath = BasePath() + TheUupcConfiguration().BackupExt();
    if (IsSameText(backupPath, LinkTarget()) || IsSameText(backupPath, NewPath()))
        return String();
    return backupPath;
}

void TFolderFile::Retire(int descriptor, Position carried)
{
    if (retired >= 0)
        ::close(retired);
    retired = descriptor;
    retiredCarried = carried;
}

void TFolderFile::CarryLateBytes()
{
    if (retired < 0 || DescriptorSize(retired) <= retiredCarried)
        return;
    const TMailboxLock lock(path);
    if (lock.IsHeld())
        CarryLateBytesLocked();
}

void TFolderFile::CarryLateBytesLocked()
{
    if (retired < 0 || DescriptorSize(retired) <= retiredCarried)
        return;
    const TDescriptor target(::open(path.CStr(), O_WRONLY | O_APPEND | O_CLOEXEC));
    if (target.Get() >= 0 && CarryOver(retired, retiredCarried, target.Get()))
        ::fsync(target.Get());
}

void TFolderFile::SetRewriteObserver(std::function<void(TRewriteStep)> stepObserver)
{
    observer = std::move(stepObserver);
}

void TFolderFile::Step(TRewriteStep step) const
{
    if (observer)
        observer(step);
}
