#pragma once

#include "core/application/ApplicationValues.h"
#include "core/strings/String.h"
#include "mime/streams/FolderLines.h"
#include "store/files/TFolderFile.h"
#include "store/folders/TFolder.h"
#include "support/TRecordingPrompter.h"
#include "support/TestFiles.h"
#include "uupc/config/UupcConfiguration.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

inline std::string S(const SubString& s)
{
    return std::string(s.Text(), s.Length());
}

inline const std::string Sep = std::string(MailboxSeparator) + "\r\n";

// A message as a mail system delivers it (CR LF line ends, no closing line end).
inline std::string Mail(const std::string& id, const std::string& subject = "hello",
                        const std::string& body = "body")
{
    return "From: Anna <anna@example.org>\r\nTo: user@kendra.example\r\nSubject: " + subject +
           "\r\nMessage-ID: <" + id + ">\r\n\r\n" + body;
}

// Folder files of the two forms, as the program writes them.
inline std::string SeparatorFile(const std::vector<std::string>& messages)
{
    std::string file;
    for (const std::string& m : messages)
        file += Sep + m + "\r\n";
    return file;
}

inline std::string FromLineFile(const std::vector<std::string>& messages)
{
    std::string file;
    for (const std::string& m : messages)
        file += "From anna@example.org Mon Jan 12 10:20:30 1998\r\n" + m + "\r\n";
    return file;
}

// A folder of one folder file and nothing else, as a target of moves.
class TFileFolder : public TFolder
{
public:
    explicit TFileFolder(const std::string& path, const char* name = "Target")
        : TFolder(name, UserFolderOrder), file(this, path.c_str())
    {
    }

    bool IsEmpty() const override { return file.Size() == 0; }
    bool HasNewMessages() const override { return false; }
    int64_t GetSize() const override { return file.Size(); }
    bool DeleteFolder() override { return false; }
    bool Commit() override { return file.RewriteIfNeeded(); }
    bool AddMessage(TRFC822Msg* message) override { return file.Append(message); }
    void RefreshFromDisk() override { file.RefreshIfChanged(); }
    void BuildSummaries(TListMsgList&) override {}

    TFolderFile file;
};

// A UUPC set-up in a temporary directory, read into the process-wide
// configuration, with the settings file in its Folders directory and a
// recording prompter; everything is put back afterwards.
class TStoreTest : public ::testing::Test
{
protected:
    TTempDir dir;
    TRecordingPrompter prompter;
    const std::string folders = dir / "mail";
    const std::string spool = dir / "spool";
    const std::string mailbox = dir / "maildir/user.spb";
    const std::string readFile = folders + "/MailRead.spb";

    void SetUp() override
    {
        for (const char* d : {"spool/hub/C", "temp", "home", "mail", "maildir"})
            std::filesystem::create_directories(dir / d);
        Configure("");
        SettingsFilePath() = (folders + "/VORMEL.INI").c_str();
    }

    void TearDown() override
    {
        TheUupcConfiguration() = savedConfiguration;
        SettingsFilePath() = savedSettings;
    }

    // Reads the set-up again with further system configuration lines.
    void Configure(const std::string& extra, const std::string& mailExt = "spb")
    {
        WriteFile(dir / "uupc.rc", "nodename=kendra\nSpoolDir=" + spool +
                                       "\nTempDir=" + (dir / "temp") + "\nHome=" + (dir / "home") +
                                       "\nFolders=" + folders + "\nMailDir=" + (dir / "maildir") +
                                       "\nMailExt=" + mailExt +
                                       "\nDomain=kendra.example\n"
                                       "MailServ=hub\n" +
                                       extra);
        WriteFile(dir / "user.rc", "Mailbox=user\nName=Some Body\nSignature=sig.txt\n");
        UupcConfiguration& configuration = TheUupcConfiguration();
        configuration.SetFiles((dir / "uupc.rc").c_str(), (dir / "user.rc").c_str());
        TUupcError error;
        ASSERT_TRUE(configuration.Read(error)) << S(error.FormattedText());
    }

    std::string Folder(const std::string& name) const { return folders + "/" + name; }

private:
    UupcConfiguration savedConfiguration = TheUupcConfiguration();
    String savedSettings = SettingsFilePath();
};
