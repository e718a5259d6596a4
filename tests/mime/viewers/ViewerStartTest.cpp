/*
 * Tests how viewing a MIME part starts the external viewer configured under [MIME Viewers]. The
 * command's words arrive as separate arguments, and the name of a temporary file holding the
 * decoded part is added as the last one. The fixture points FAKE_VIEWER_LOG at viewer.log, where
 * the test viewer writes its arguments one per line. ViewerArguments polls that file because the
 * viewer may write it after View has returned. Failures are checked through the pending error text
 * or the prompter's boxes, and a configured virus scanner runs before the viewer and can keep it
 * from starting.
 */
#include "MimeTestSupport.h"

#include "core/diagnostics/PendingError.h"
#include "mime/viewers/MimeViewers.h"
#include "platform/files/FileSystem.h"
#include "platform/files/TempFiles.h"
#include "uupc/programs/ExternalPrograms.h"

#include <chrono>
#include <thread>

namespace {

std::string Fixture(const char* name)
{
    // Fixture programs are looked up under the source directory variable when it is set, otherwise
    // relative to the working directory.
    const char* top = std::getenv("VORMEL_SOURCE_DIR");
    return std::string(top ? top : ".") + "/tests/fixtures/bin/" + name;
}

// Starting viewers for parts: the stand-in viewer logs its arguments.
class ViewerStart : public TMimeTest
{
protected:
    // viewerLog lives as long as the fixture, so the log variable is set for the whole test and
    // names a file inside the test's own directory.
    ViewerStart() : viewerLog("FAKE_VIEWER_LOG", (dir / "viewer.log").c_str()) {}

    // A message with one base64 part of type Application/X-Demo.
    TMessageBase& DemoPart()
    {
        // The message is kept in a fixture member so that the part reference returned below
        // outlives this call; Show fills the view's registry, whose first entry is taken as the
        // demo attachment.
        kept = Message(Mail("Content-Type: multipart/mixed; boundary=b\r\n",
                            "--b\r\nContent-Type: application/x-demo\r\n"
                            "Content-Transfer-Encoding: base64\r\n\r\nSGVsbG8=\r\n--b--\r\n"));
        Show(*kept);
        return *view->Registry().at(0);
    }

    // The viewer's arguments, once it has written them; empty when it never ran.
    std::vector<std::string> ViewerArguments()
    {
        // Waits up to 500 rounds of 20 ms, about ten seconds, for the viewer process to write its
        // log; if no file appears, the result is an empty list.
        for (int i = 0; i < 500 && !FileExists((dir / "viewer.log").c_str()); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::vector<std::string> arguments;
        std::istringstream log(
            FileExists((dir / "viewer.log").c_str()) ? ReadFile(dir / "viewer.log") : "");
        for (std::string line; std::getline(log, line);)
            arguments.push_back(line);
        return arguments;
    }

    void Configure(const std::string& viewer, const std::string& scanner = "",
                   const std::string& extensions = "")
    {
        // The viewer command is followed by the pattern *.dem, which gives the temporary file its
        // extension; the first test shows that an empty scanner lets the viewer start.
        SetSetting("[MIME Viewers]\nApplication/X-Demo=" + viewer +
                   " *.dem\n[Virus Detection]\nVirus scanner=" + scanner +
                   "\nScan extensions=" + extensions + "\n");
    }

    TScopedEnv viewerLog;
};

TEST_F(ViewerStart, TheViewerGetsTheDecodedFileAsAnArgumentOfItsOwn)
{
    const std::string viewer = Fixture("fake-viewer");
    // The quoted path and 'a b' must each arrive as one argument, and ';' and rm as plain words,
    // so the command line is split into arguments and not run by a shell.
    Configure("'" + viewer + "' --title 'a b' ';' rm");
    TMessageBase& part = DemoPart();
    ASSERT_TRUE(part.View());
    const std::vector<std::string> arguments = ViewerArguments();
    ASSERT_EQ(arguments.size(), 5u);
    EXPECT_EQ(arguments[0], "--title");
    EXPECT_EQ(arguments[1], "a b");
    EXPECT_EQ(arguments[2], ";");
    EXPECT_EQ(arguments[3], "rm");
    // The file argument must begin with the temporary directory followed by MAIL and end in .dem,
    // taken from the configured pattern.
    EXPECT_EQ(arguments[4].rfind(S(TempDirectory()) + "MAIL", 0), 0u);
    EXPECT_EQ(arguments[4].substr(arguments[4].size() - 4), ".dem");
    // viewer.log.file is expected to hold the decoded body of the part, not its base64 text.
    EXPECT_EQ(ReadFile(dir / "viewer.log.file"), "Hello");

    // Viewing again writes the same file anew.
    std::remove((dir / "viewer.log").c_str());
    // The log was removed first so that ViewerArguments waits for this second run; the second run
    // must pass the same temporary file name again.
    ASSERT_TRUE(part.View());
    EXPECT_EQ(ViewerArguments().back(), arguments[4]);
}

TEST_F(ViewerStart, WithoutAProgramNothingStarts)
{
    // Clearing before and after keeps an error left by another test from matching here, and this
    // test's error from leaking out.
    ClearPendingError();
    // Nothing was configured, so no viewer entry exists for application/x-demo.
    EXPECT_FALSE(DemoPart().View());
    EXPECT_EQ(S(PendingErrorMessage()), "No viewer configured for MIME type application/x-demo.");
    ClearPendingError();
}

TEST_F(ViewerStart, AViewerThatCannotStartIsReported)
{
    const std::string notExecutable = Fixture("not-executable");
    Configure("'" + notExecutable + "'");
    EXPECT_FALSE(DemoPart().View());
    ASSERT_EQ(prompter.boxes.size(), 1u);
    // A program that cannot start is reported in a message box, not as the pending error, with the
    // start error text after a newline.
    EXPECT_EQ(prompter.boxes[0].text, "Unable to open viewer.\n" + S(StartErrorText(5)));
    EXPECT_EQ(prompter.boxes[0].caption, "Vormel");
}

TEST_F(ViewerStart, TheScannerCanStopTheViewer)
{
    ClearPendingError();
    // The extension list contains dem, so the scanner runs on the part's file first, and the
    // viewer must not start after the scanner reports a virus.
    Configure(Fixture("fake-viewer"), Fixture("fake-scanner") + " --delete *.*", "exe dem");
    EXPECT_FALSE(DemoPart().View());
    EXPECT_EQ(S(PendingErrorMessage()),
              "Message contains a virus.\nYou should warn the sender about it.");
    ClearPendingError();

    // A scanner command that cannot be run also stops the viewer; the error text begins with the
    // full command up to the blank before its arguments.
    Configure(Fixture("fake-viewer"), dir / "no-such-scanner *.*", "dem");
    EXPECT_FALSE(DemoPart().View());
    EXPECT_EQ(S(PendingErrorMessage()).rfind("Could not run: " + dir / "no-such-scanner ", 0), 0u);
    ClearPendingError();
    // Checked last because neither of the two refused attempts may have started the viewer.
    EXPECT_FALSE(FileExists((dir / "viewer.log").c_str())); // never started
}

TEST_F(ViewerStart, AParallelMultipartOpensItsAttachments)
{
    Configure(Fixture("fake-viewer"));
    const std::string items =
        Show(Mail("Content-Type: multipart/parallel; boundary=b\r\n",
                  "--b\r\n\r\nListen:\r\n--b\r\nContent-Type: application/x-demo\r\n"
                  "Content-Transfer-Encoding: base64\r\n\r\nSGVsbG8=\r\n--b--\r\n"));
    // The listing shows the text part first and the attachment after it, and a parallel multipart
    // starts the viewer without an explicit View call.
    EXPECT_NE(items.find("  | Listen:\n  attachment application/x-demo"), std::string::npos);
    // Configure passed no extra words, so the only argument is the temporary file.
    ASSERT_EQ(ViewerArguments().size(), 1u);
    EXPECT_EQ(ReadFile(dir / "viewer.log.file"), "Hello");
}

TEST_F(ViewerStart, SuggestionsComeFromAssociatedExtensions)
{
    // No viewer is configured in this test; exactly one suggestion is expected, pairing a type
    // with a command that ends in its extension pattern.
    const std::vector<TViewerSuggestion> suggestions = SuggestedViewers();
    ASSERT_EQ(suggestions.size(), 1u);
    EXPECT_EQ(S(suggestions[0].type), "Image/JPEG");
    EXPECT_EQ(S(suggestions[0].viewer), "pictureviewer *.jpg");
}

} // namespace
