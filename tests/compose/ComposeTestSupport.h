#pragma once

#include "compose/message/TOutMsg.h"
#include "core/application/ApplicationValues.h"
#include "core/strings/String.h"
#include "mime/message/TRFC822Msg.h"
#include "pgp/TPGP.h"
#include "support/TRecordingPrompter.h"
#include "support/TestFiles.h"
#include "uupc/config/UupcConfiguration.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

inline std::string S(const SubString& s)
{
    return std::string(s.Text(), s.Length());
}

// A UUPC set-up of the test's own (user "user" of kendra.example, a
// signature file, autoinclude on), its settings file and a recording
// prompter; everything is put back afterwards. PGP is not there unless the
// test brings a GnuPG home of its own (TGnupgHome).
class TComposeTest : public ::testing::Test
{
protected:
    TComposeTest() : noPgp("PGPPATH", (dir / "no-gnupg").c_str()) { TPGP::Locate(); }

    TTempDir dir;
    TScopedEnv noPgp;
    TRecordingPrompter prompter;
    const std::string folders = dir / "mail";
    const std::string spool = dir / "spool";

    void SetUp() override
    {
        for (const char* d : {"spool", "temp", "home", "mail", "maildir"})
            std::filesystem::create_directories(dir / d);
        WriteFile(dir / "home/sig.txt", "-- \nSome Body\n");
        Configure("");
        SettingsFilePath() = (folders + "/VORMEL.INI").c_str();
    }

    void TearDown() override
    {
        TheUupcConfiguration() = savedConfiguration;
        SettingsFilePath() = savedSettings;
    }

    // Reads the set-up again with these user options and further lines.
    void Configure(const std::string& extra, const std::string& options = "autoinclude")
    {
        WriteFile(dir / "uupc.rc", "nodename=kendra\nSpoolDir=" + spool +
                                       "\nTempDir=" + (dir / "temp") + "\nHome=" + (dir / "home") +
                                       "\nFolders=" + folders + "\nMailDir=" + (dir / "maildir") +
                                       "\nMailExt=spb\nDomain=kendra.example\nMailServ=hub\n");
        WriteFile(dir / "user.rc", "Mailbox=user\nName=Some Body\nSignature=sig.txt\n"
                                   "Options=" +
                                       options + "\n" + extra);
        UupcConfiguration& configuration = TheUupcConfiguration();
        configuration.SetFiles((dir / "uupc.rc").c_str(), (dir / "user.rc").c_str());
        TUupcError error;
        ASSERT_TRUE(configuration.Read(error)) << S(error.FormattedText());
    }

    void SetSettings(const std::string& text) { WriteFile(folders + "/VORMEL.INI", text); }

    // A received message read from a file of its own.
    std::unique_ptr<TRFC822Msg> Received(const std::string& text, const std::string& name = "in")
    {
        WriteFile(dir / name, text);
        auto message = std::make_unique<TRFC822Msg>((dir / name).c_str());
        message->Reload();
        return message;
    }

private:
    UupcConfiguration savedConfiguration = TheUupcConfiguration();
    String savedSettings = SettingsFilePath();
};

// An outgoing message whose Submit keeps each handed-over file's text and
// removes the file, as the transport would.
template <class Base> class TCapturingMsg : public Base
{
public:
    using Base::Base;
    bool Submit(const SubString& path) override
    {
        submitted.push_back(ReadFile(S(path)));
        std::remove(String(path).CStr());
        return true;
    }
    std::vector<std::string> submitted;
};

// The header block of a written message (up to its blank line).
inline std::string HeaderOf(const std::string& text)
{
    return text.substr(0, text.find("\r\n\r\n") + 2);
}

// The text of the field line (unfolded lines joined), or "" when absent.
inline std::string Field(const std::string& text, const std::string& name)
{
    const std::string header = HeaderOf(text);
    size_t at = header.rfind("\n" + name + ": ");
    if (at != std::string::npos)
        ++at;
    else if (header.starts_with(name + ": "))
        at = 0;
    else
        return "";
    size_t end = header.find("\r\n", at);
    std::string value = header.substr(at + name.size() + 2, end - at - name.size() - 2);
    while (end + 2 < header.size() && (header[end + 2] == '\t' || header[end + 2] == ' ')) {
        const size_t next = header.find("\r\n", end + 2);
        value += "\n" + header.substr(end + 2, next - end - 2);
        end = next;
    }
    return value;
}
