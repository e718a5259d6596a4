/*
 * Sends composed mail and keeps drafts. Sending asks for a signing pass phrase, assembles an
 * outgoing file, splits and submits it, then forgets the pass phrase and refreshes the host's
 * listings. Submission runs vormel-rmail, waits for it, and judges success by whether that program
 * removed the file; on failure it reads the reason back from the rmail log. Holding writes a new
 * draft under the first free numbered name. Reopening gives the host a message whose draftPath
 * names its file, and the next successful send or hold deletes that file through DropOpenedDraft.
 */
#include "compose/submission/MailSubmission.h"

#include "compose/assembly/MessageSplitter.h"
#include "compose/assembly/OutgoingFile.h"
#include "compose/message/TNewsOutMsg.h"
#include "compose/message/TOutMsg.h"
#include "compose/services/TComposeHost.h"
#include "compose/submission/RmailProgram.h"
#include "core/diagnostics/MessageBoxes.h"
#include "core/prompter/TWaitCursor.h"
#include "mime/message/TRFC822Msg.h"
#include "news/articles/TNewsMsg.h"
#include "pgp/TPGP.h"
#include "platform/files/FileSystem.h"
#include "uupc/config/UupcConfiguration.h"
#include "uupc/programs/ExternalPrograms.h"
#include "uupc/settings/Settings.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <unistd.h>
#include <vector>

namespace {

constexpr int SendErrorCaption = 4192;
constexpr int ProblemSendingText = 4195;
constexpr int CannotRunRmailText = 4196;
constexpr int FileLockedText = 4258;
// Only this many bytes at the end of the rmail log are read for the failure detail.
constexpr int LogTail = 256;
// The length of the "%m/%d-%H:%M " stamp that vormel-rmail puts before each log line.
constexpr unsigned StampLength = 12;

// Creates the file only when no file of that name exists; exists tells
// whether that was what stood in the way.
bool CreateExclusively(const String& path, bool& exists)
{
    // O_EXCL makes the open fail when the name already exists, so two callers creating at once
    // never get the same draft name.
    const int fd = ::open(path.CStr(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    // errno is consulted only when the open failed, since a successful open leaves it unspecified.
    exists = fd < 0 && errno == EEXIST;
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

} // namespace

String RmailProgram()
{
    const String program = ProgramPath();
    const String beside = JoinPath(program.BeforeLast('/'), "vormel-rmail");
    // Falls back to the bare name when no executable copy sits in the running program's directory.
    return ::access(beside.CStr(), X_OK) == 0 ? beside : String("vormel-rmail");
}

bool SubmitMail(const SubString& file)
{
    const String path = file;
    // vormel-rmail hands the file to the transport the settings name.
    ::setenv("VORMEL_SENDMAIL", ReadString("Settings", "Sendmail", DefaultSendmailCommand).CStr(),
             1);
    // The child inherits VORMEL_SENDMAIL, set just above with overwrite so any earlier value in
    // the environment is replaced.
    const int started = RunAndWait({RmailProgram(), "-t", "-F", path});
    // The wait cursor is turned off before any message box appears.
    ThePrompter().SetWaitCursor(false);
    if (started < StartSucceeded) {
        ErrorBox(CannotRunRmailText, SendErrorCaption, {String::Format("%d", started)});
        return false;
    }
    // vormel-rmail removes the file only after the transport accepted it, so ENOENT here means
    // success. A file that can still be removed here was left after a failure.
    if (std::remove(path.CStr()) != 0) {
        if (errno == ENOENT)
            return true;
        // Other removal errors return false without a box.
        if (errno == EACCES || errno == EPERM || errno == EBUSY)
            ErrorBox(FileLockedText, SendErrorCaption, {path});
        return false;
    }
    // Reached only when the file was still present, that is, when rmail left it after a failure.
    ErrorBox(ProblemSendingText, SendErrorCaption, {RmailLogDetail(RmailLogPath())});
    return false;
}

String RmailLogDetail(const SubString& logPath)
{
    std::ifstream in(String(logPath).CStr(), std::ios::binary);
    if (!in)
        return ".";
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // Starting inside the last 256 bytes may make the first line read a partial one. That is
    // harmless because only lines after an RMAIL line are used.
    in.seekg(size > LogTail ? size - LogTail : 0);
    String detail = ".";
    String line;
    bool afterRmailLine = false;
    while (ReadLine(in, line)) {
        // The later of the two lines LogFailure writes. Mid(12) strips its stamp, and the last
        // failure in the tail wins.
        if (afterRmailLine)
            detail = ":\n" + line.Mid(StampLength).TrimRight();
        // The flag is set after the check, so it is the line following an " RMAIL: " line that
        // becomes the detail.
        afterRmailLine = line.Find(" RMAIL: ") >= 0;
    }
    return detail;
}

int SendMessage(TOutMsg& message)
{
    if (!AskPassPhraseToSign(message))
        return SendResult::NotHandedOver;
    int result;
    {
        // The cursor's scope ends before the pass phrase is forgotten and the host is refreshed.
        TWaitCursor wait;
        String path;
        result = AssembleOutgoingFile(message, path);
        if (result == SendResult::HandedOver)
            result = SplitAndSubmit(message, path);
    }
    // The pass phrase is forgotten on both outcomes.
    TPGP::ForgetPassPhrase();
    if (result == SendResult::HandedOver) {
        DropOpenedDraft(message);
        if (TComposeHost* host = ComposeHost()) {
            // A configured FileSent means a copy may land in the user's own mailbox.
            if (!TheUupcConfiguration().FileSent().IsEmpty())
                host->RecheckInBox();
            host->RefreshView();
        }
    }
    return result;
}

String DraftFileName(const SubString& directory, const SubString& prefix, unsigned number)
{
    const String digits = String::Format("%u", number);
    // The base name stays at 8 characters: prefix "abcdefgh" with number 42 gives "abcdef42.tmp".
    // Numbers of 8 or more digits keep none of the prefix.
    const unsigned kept = digits.Length() < 8 ? 8 - digits.Length() : 0;
    return JoinPath(directory, prefix.Left(kept) + digits + ".tmp");
}

int HoldDraft(TOutMsg& message, String& path)
{
    const String directory = TheUupcConfiguration().Folders();
    const String prefix = message.GetDraftPrefix();
    path = String();
    String name;
    // Tries numbers upward until a name is created. A taken name moves on to the next number; any
    // other failure stops with path empty.
    for (unsigned i = 0; path.IsEmpty(); ++i) {
        name = DraftFileName(directory, prefix, i);
        bool exists = false;
        if (CreateExclusively(name, exists))
            path = name;
        else if (!exists)
            break;
    }
    // A draft that could not be written keeps the compose window open, so
    // the message is not lost.
    if (path.IsEmpty() || !WriteDraftFile(message, path)) {
        // Reports the last name tried.
        FileErrorBox(name);
        if (!path.IsEmpty())
            std::remove(path.CStr());
        path = String();
        return SendResult::NotHandedOver;
    }
    // The new draft takes the place of the one the message was opened from.
    DropOpenedDraft(message);
    if (TComposeHost* host = ComposeHost())
        host->RefreshDrafts();
    return SendResult::HandedOver;
}

namespace {

// The outgoing message a draft becomes: an article for an article draft.
std::unique_ptr<TOutMsg> OutgoingFromDraft(TRFC822Msg& draft)
{
    // An article draft keeps its news form; any other draft becomes plain outgoing mail.
    if (auto* article = dynamic_cast<TNewsMsg*>(&draft))
        return std::make_unique<TNewsOutMsg>(*article, TArticleForm::Draft);
    return std::make_unique<TOutMsg>(draft);
}

} // namespace

bool OpenDraft(TRFC822Msg& draft)
{
    TComposeHost* host = ComposeHost();
    // Without a host the draft file is left untouched.
    if (!host)
        return false;
    std::unique_ptr<TOutMsg> message = OutgoingFromDraft(draft);
    // Recording the file lets a later send or hold delete it.
    message->draftPath = draft.FileName();
    return host->OpenComposeWindow(std::move(message));
}

void DropOpenedDraft(TOutMsg& message)
{
    if (message.draftPath.IsEmpty())
        return;
    // A failed removal is ignored.
    std::remove(message.draftPath.CStr());
    // Cleared so that a second send or hold of the same message deletes nothing.
    message.draftPath = String();
    if (TComposeHost* host = ComposeHost())
        host->RefreshDrafts();
}
