// The demo environment's mail transport: appends the message on standard
// input to the mailbox file named on the command line, under the mailbox's
// locks and in the file's own form, so that mail the demo user sends arrives
// in the in-box at the next new-mail check. Exit status 0 when delivered.
#include "mime/message/TRFC822Msg.h"
#include "mime/streams/FolderLines.h"
#include "platform/files/TMailboxLock.h"
#include "platform/files/TempFiles.h"

#include <cstdio>
#include <fstream>
#include <iostream>

namespace {

// A mailbox whose first line is not the separator line holds From lines.
bool IsFromForm(const char* mailbox)
{
    std::ifstream in(mailbox, std::ios::binary);
    String line;
    return !ReadLine(in, line) || !line.StartsWith(MailboxSeparator);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: vormel-demo-deliver MAILBOX < MESSAGE\n";
        return 2;
    }
    const String message = TempFileName("deliver");
    {
        std::ofstream out(message.CStr(), std::ios::binary);
        out << std::cin.rdbuf();
    }
    TRFC822Msg mail(message);
    bool delivered = false;
    if (mail.Reload()) {
        TMailboxLock lock(argv[1]);
        delivered = lock.IsHeld() && mail.AppendToFolderFile(argv[1], IsFromForm(argv[1]));
    }
    std::remove(message.CStr());
    if (!delivered)
        std::cerr << "vormel-demo-deliver: cannot deliver to " << argv[1] << "\n";
    return delivered ? 0 : 1;
}
