#pragma once

#include "core/strings/String.h"
#include "platform/files/FileSystem.h"
#include "store/folders/TFileMsgList.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <vector>

class TFolder;

// The points a rewrite passes, in order; a test may stop the program at each.
enum class TRewriteStep
{
    Locked,
    NewFileCreated,
    MessageWritten, // once per message written into the new file
    MessagesMoved,
    NewFileSynced,
    BackupMade,
    Replaced,
    Finished
};

// One mailbox-format file and the messages read from it, in file order. The
// file may be shared with the mail system, which appends to it at any time:
// every write holds the mailbox locks, and a rewrite keeps whatever was
// appended meanwhile and replaces the file only with a complete new one.
class TFolderFile
{
public:
    using Position = substreambuf::Position;

    // Learns the file's form; a file that cannot be opened is created empty,
    // and when that fails too the program ends.
    TFolderFile(TFolder* owner, const SubString& path);
    virtual ~TFolderFile();
    TFolderFile(const TFolderFile&) = delete;
    TFolderFile& operator=(const TFolderFile&) = delete;

    // Messages read from the file are incoming when this is the UUPC mailbox.
    virtual bool IsUserMailbox() const;

    // Reads every message of the file, dropping those in memory. A file that
    // cannot be opened or is no folder file is reported (false).
    bool LoadMessages();
    // The file differs from what was last read or written.
    bool HasChanged() const;
    // Reloads when the file changed; true when it did.
    bool RefreshIfChanged();
    // Reads the file again; the messages still in it keep their state in
    // memory, those gone are dropped and new ones follow in file order. False
    // when the file could not be read as a folder file.
    bool ReloadMessages();
    // A message in memory is to leave the file or be dropped.
    bool NeedsRewrite() const;
    // Writes the file anew from the messages that stay; those moved go to
    // their folders first. False when the file was left as it was; a file
    // that could not be written (or is read-only) has been reported.
    bool Rewrite();
    bool RewriteIfNeeded();
    // Appends a message that comes from elsewhere. True when it is in the file
    // (this file then owns the object); false leaves the caller owning it, a
    // write that failed having been reported.
    bool Append(TRFC822Msg* message);
    int64_t Size() const;
    // Moves the file and its backup to newPath (and its backup name).
    bool RenameTo(const SubString& newPath);
    void DeleteFolderFiles();

    // Writes one message in the given form: the one writer for appending and rewriting.
    static bool WriteMessage(TRFC822Msg& message, std::ostream& out, bool fromForm);

    const String& Path() const { return path; }
    // Where a rewrite writes the new file first (beside the file a symbolic
    // link names).
    String NewPath() const;
    // Where a rewrite keeps the old contents when backups are on; empty when
    // the names would collide.
    String BackupPath() const;
    bool IsFromForm() const { return fromForm; }
    bool IsEmpty() const { return empty; }
    TFolder* Owner() const { return owner; }
    // The file's state when it was last read or written.
    const TFileStamp& Modified() const { return modified; }
    const TFileMsgList& Messages() const { return messages; }

    void SetRewriteObserver(std::function<void(TRewriteStep)> observer);

private:
    enum class Fate
    {
        Keep,
        Drop,
        Leave,
        Moved
    };

    // The keep-or-leave decision of a rewrite.
    Fate Decide(const TRFC822Msg& message) const;
    bool ReadMessages(TFileMsgList& into);
    void ReportFileProblem(int textId) const;
    void CreateEmpty();
    // Gives up a rewrite whose new file could not be completed: the file stays
    // as it was; messages already handed to other folders stay there.
    // error names what went wrong with failedPath; it is reported.
    bool Abandon(int error, const String& failedPath, const std::vector<TRFC822Msg*>& all,
                 const std::vector<Fate>& fates);
    // Shows the file error of a write that failed; false.
    bool ReportWriteError(int error, const String& failedPath) const;
    // Shows that another program kept the file locked; false.
    bool ReportLocked() const;
    // The file itself, or the file it names when it is a symbolic link.
    String LinkTarget() const;
    // Moves bytes that arrived in a replaced file after it was replaced.
    void CarryLateBytes();
    void CarryLateBytesLocked();
    void Retire(int descriptor, Position carried);
    void Step(TRewriteStep step) const;
    String BasePath() const;

    String path;
    bool fromForm = false;
    bool empty = false;
    bool readable = true; // the last read found a folder file
    TFileStamp modified;  // the file as last read or written
    TFileMsgList messages;
    TFolder* owner;   // not owned
    int retired = -1; // the file the last rewrite replaced, watched for late appends
    Position retiredCarried = 0;
    std::function<void(TRewriteStep)> observer;
};
