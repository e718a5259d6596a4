#pragma once

#include "MessageTestSupport.h"
#include "core/application/ApplicationValues.h"
#include "mime/entities/TContentTarget.h"
#include "mime/entities/TTextViewBuilder.h"
#include "pgp/TPGP.h"
#include "support/TRecordingPrompter.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

// A settings file and desktop associations of the test's own: files ending
// in ".gif" and ".pdf" are known to the system, and a stand-in program opens
// PDF files and pictures; nothing opens plain text, GIF or HTML. PGP is not
// there unless the test brings a GnuPG home of its own (TGnupgHome).
class TMimeTest : public ::testing::Test
{
protected:
    TMimeTest()
        : mimeTypes("VORMEL_MIME_TYPES", (dir / "mime.types").c_str()),
          mailcap("VORMEL_MAILCAP", (dir / "mailcap").c_str()),
          mimeInfo("VORMEL_MIME_INFO", (dir / "mime").c_str()),
          noPgp("PGPPATH", (dir / "no-gnupg").c_str())
    {
        TPGP::Locate();
        WriteFile(dir / "mime.types", "image/gif gif\napplication/pdf pdf\nimage/jpeg jpg jpeg\n");
        WriteFile(dir / "mailcap", "application/pdf; pdfviewer --view %s\n"
                                   "image/jpeg; pictureviewer '%s'\n");
        oldSettings = SettingsFilePath();
        SettingsFilePath() = (dir / "VORMEL.INI").c_str();
    }
    ~TMimeTest() override { SettingsFilePath() = oldSettings; }

    void SetSetting(const std::string& text) { WriteFile(dir / "VORMEL.INI", text); }

    std::unique_ptr<TRFC822Msg> Message(const std::string& text)
    {
        auto message = ReadSingle(dir, text, "message" + std::to_string(++messages));
        message->CreateBody();
        return message;
    }

    // The view of the message as the show verb prints it.
    std::string Show(TRFC822Msg& message)
    {
        view = std::make_unique<TTextViewBuilder>();
        message.ViewInto(*view, nullptr);
        return view->Text();
    }
    std::string Show(const std::string& text)
    {
        kept = Message(text);
        return Show(*kept);
    }

    TTempDir dir;
    TScopedEnv mimeTypes;
    TScopedEnv mailcap;
    TScopedEnv mimeInfo;
    TScopedEnv noPgp;
    String oldSettings;
    TRecordingPrompter prompter;
    std::unique_ptr<TTextViewBuilder> view;
    std::unique_ptr<TRFC822Msg> kept;
    unsigned messages = 0;
};

// One message of a table of views: its header lines (beyond Mail's), its
// body and the view below its header block.
struct TViewCase
{
    const char* name;
    std::string header;
    std::string body;
    std::string items;
};

// Shows each message of a table (INSTANTIATE_TEST_SUITE_P) and compares its view.
class MimeView : public TMimeTest, public ::testing::WithParamInterface<TViewCase>
{
};

// A message of the given header lines (without Subject, From, To, Date) and body.
inline std::string Mail(const std::string& header, const std::string& body)
{
    return "From: a@b\r\nTo: c@d\r\nSubject: s\r\nDate: d\r\n" + header + "\r\n" + body;
}

// The header block every Mail gets in a view.
inline std::string MailHeader(const std::string& indent = "")
{
    return indent + "box\n" + indent + "  header Subject: s\n" + indent + "  header From: a@b\n" +
           indent + "  header To: c@d\n" + indent + "  header Date: d\n";
}

// Collects what a message hands over to an outgoing one.
class TCollectedContent : public TContentTarget
{
public:
    struct TFile
    {
        String path;
        String contentType;
        String description;
    };

    bool hasBodyText = false;
    String bodyText;
    std::vector<TFile> attachments;

    bool HasBodyText() const override { return hasBodyText; }
    void TakeBodyText(const SubString& text) override
    {
        bodyText = text;
        hasBodyText = true;
    }
    void TakeAttachedFile(const SubString& path, const SubString& contentType,
                          const SubString& description) override
    {
        attachments.push_back({path, contentType, description});
    }
};
