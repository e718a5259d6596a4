#pragma once

#include "core/strings/String.h"
#include "platform/files/FileSystem.h"

#include <initializer_list>
#include <vector>

// A set-up error found while locating or reading the configuration: the
// string-table number of its text and the texts that fill its "%s".
struct TUupcError
{
    int textId = 0;
    std::vector<String> arguments;

    String FormattedText() const;
};

// The values the program takes from the UUPC/extended system and user
// configuration files, read with the package's precedence rules.
class UupcConfiguration
{
public:
    // Finds both configuration files: the environment, then the registry,
    // then UUPCUSR.RC in the working directory for the user file.
    bool Locate(TUupcError& error);
    // Reads every value from the located files and checks the directories.
    bool Read(TUupcError& error);
    // Reads again when either file changed since it was read. Sets changed.
    bool ReloadIfChanged(TUupcError& error, bool& changed);

    void SetFiles(const SubString& systemFile, const SubString& userFile);
    const String& SystemFile() const { return systemFile; }
    const String& UserFile() const { return userFile; }

    const String& Charset() const { return charset; }
    const String& nodename() const { return nodeName; }
    const String& SpoolDir() const { return spoolDir; }
    const String& TempDir() const { return tempDir; }
    const String& Home() const { return home; }
    const String& Folders() const { return folders; }
    const String& Name() const { return name; }
    const String& MailDir() const { return mailDir; }
    const String& MailExt() const { return mailExt; }
    const String& Mailbox() const { return mailbox; }
    const String& Domain() const { return domain; }
    const String& MailServ() const { return mailServ; }
    const String& Signature() const { return signature; }
    const String& BackupExt() const { return backupExt; }
    const String& FileSent() const { return fileSent; }
    const String& Organization() const { return organization; }
    const String& ReplyTo() const { return replyTo; }
    const String& Aliases() const { return aliases; }
    bool backup() const { return backupOption; }
    bool snews() const { return snewsOption; }
    bool autoinclude() const { return autoincludeOption; }

private:
    String systemFile;
    String userFile;
    TFileStamp systemStamp;
    TFileStamp userStamp;

    String charset;
    String nodeName;
    String spoolDir;
    String tempDir;
    String home;
    String folders;
    String name;
    String mailDir;
    String mailExt;
    String mailbox;
    String domain;
    String mailServ;
    String signature;
    String backupExt;
    String fileSent;
    String organization;
    String replyTo;
    String aliases;
    bool backupOption = false;
    bool snewsOption = false;
    bool autoincludeOption = false;
};

// The process-wide configuration.
UupcConfiguration& TheUupcConfiguration();

// Start-up: locates and reads the configuration. Returns false after showing
// text 4180 when the files were not found; any other set-up error is shown
// and ends the process with exit code 0.
bool LoadUupcConfiguration();

// Re-reads the process-wide configuration when a file changed; a set-up
// error is shown and ends the process like at start-up.
void ReloadIfChanged();
