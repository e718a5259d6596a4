#include "store/folders/TOutBox.h"

#include "mime/message/TSentMsg.h"
#include "platform/files/FileSystem.h"
#include "store/files/OutboxJob.h"
#include "store/folders/TNewsgroups.h"
#include "uupc/config/UupcConfiguration.h"

namespace {

constexpr int OutBoxText = 4541;

// The job is the user's own: its sender (the last resender when there is
// one) carries the user's address.
bool IsOwnJob(const TRFC822Msg& message, const SubString& address)
{
    const String& sender = message.ResentFrom().IsEmpty() ? message.From() : message.ResentFrom();
    return sender.Find(address) >= 0;
}

} // namespace

// The listed message of a job; a job without a To field is a posted article.
TRFC822Msg* TOutBox::NewJobMessage(const TOutboxJob& job) const
{
    auto* mail = new TSentMsg(job.commandFile, job.dataFile, job.executeFile);
    if (!newsgroups || !mail->To().IsEmpty())
        return mail;
    delete mail;
    return newsgroups->NewQueuedArticle(job);
}

TOutBox::TOutBox(const TNewsgroups* newsgroups)
    : TFolderOfFiles(OutBoxText, OutBoxOrder), newsgroups(newsgroups)
{
    RefreshFromDisk();
}

String TOutBox::CommandDirectory()
{
    const UupcConfiguration& configuration = TheUupcConfiguration();
    return JoinPath(JoinPath(configuration.SpoolDir(), configuration.MailServ()), "C");
}

bool TOutBox::IsEmpty() const
{
    return FindFiles(CommandDirectory(), "*").IsEmpty();
}

void TOutBox::RefreshFromDisk()
{
    DropSummaries();
    items.Clear();
    const UupcConfiguration& configuration = TheUupcConfiguration();
    const String address = configuration.Mailbox() + "@" + configuration.Domain();
    const String directory = CommandDirectory();
    for (const String* name : FindFiles(directory, "*")) {
        TOutboxJob job;
        // A job whose message is gone (or not yet there) is not listed.
        if (!ReadOutboxJob(JoinPath(directory, *name), configuration.SpoolDir(),
                           configuration.MailServ(), job) ||
            !FileExists(job.dataFile.CStr()))
            continue;
        TRFC822Msg* message = NewJobMessage(job);
        if (IsOwnJob(*message, address))
            items.AddTail(message);
        else
            delete message;
    }
}
