#include "store/TOutBox.h"

#include "mime/TSentMsg.h"
#include "news/TNewsSentMsg.h"
#include "platform/FileSystem.h"
#include "store/OutboxJob.h"
#include "uupc/UupcConfiguration.h"

namespace {

constexpr int OutBoxText = 4541;

// The job is the user's own: its sender (the last resender when there is
// one) carries the user's address.
bool IsOwnJob(const TRFC822Msg& message, const SubString& address)
{
    const String& sender = message.ResentFrom().IsEmpty() ? message.From() : message.ResentFrom();
    return sender.Find(address) >= 0;
}

// The listed message of a job; a job without a To field is a posted article.
TRFC822Msg* NewJobMessage(const TOutboxJob& job)
{
    auto* mail = new TSentMsg(job.commandFile, job.dataFile, job.executeFile);
    if (!mail->To().IsEmpty())
        return mail;
    delete mail;
    return new TNewsSentMsg(job.commandFile, job.dataFile, job.executeFile);
}

} // namespace

TOutBox::TOutBox() : TFolderOfFiles(OutBoxText, OutBoxOrder)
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
