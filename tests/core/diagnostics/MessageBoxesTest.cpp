/*
 * Checks the message box helpers through TRecordingPrompter, which collects each box's text,
 * caption and style and hands back queued answers. The helpers build their texts from numbered
 * strings and arguments, and FormatText substitutes string arguments in the manner of wsprintf.
 */
#include "core/diagnostics/MessageBoxes.h"
#include "support/TRecordingPrompter.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

namespace {

std::string Std(const String& s)
{
    // Copies by length, so the comparison sees every byte of the String.
    return std::string(s.CStr(), s.Length());
}

TEST(MessageBoxes, ShowTheirTextsCaptionsAndStyles)
{
    TTempDir config;
    // Points the configuration directory at an empty one, so no settings file of the user can
    // affect the boxes.
    TScopedEnv noWinIni("XDG_CONFIG_HOME", config.Path().c_str());
    const struct
    {
        const char* what;
        std::function<void()> show;
        const char* text;
        const char* caption;
        unsigned style;
    } cases[] = {
        {"ShowError", [] { ShowError("chardealloc problem!"); }, "chardealloc problem!",
         "Vormel Warning", Mb::IconError | Mb::Ok},
        {"ErrorBox",
         [] {
             // The first number picks the text, the second the caption, and the arguments fill the
             // text's placeholders in order.
             ErrorBox(4277, 4257, {"alt.test", "locked", "ACTIVE"});
         },
         "Cannot access Newsgroup: alt.test\nProblem: locked\nFile: ACTIVE", "File Error",
         Mb::IconError | Mb::Ok},
        {"InfoBox", [] { InfoBox(4125, 4130, {"Text/Plain"}); }, "Type is Text/Plain", "MIME Type",
         Mb::IconInformation | Mb::Ok},
        {"AskBox", [] { AskBox(4233, 4232, Mb::YesNo | Mb::DefaultButton2); },
         "Delete the mail rule ?", "Delete Mail Rule",
         Mb::IconQuestion | Mb::YesNo | Mb::DefaultButton2},
        {"PlainBox", [] { PlainBox(4125, 4001, Mb::OkCancel); }, "Type is %s", "Vormel",
         Mb::OkCancel},
        {"AskReceipt", [] { AskReceipt(); }, "The sender wants a receipt. Send one?",
         "Send Receipt", Mb::IconQuestion | Mb::YesNo},
        {"FileErrorBox",
         [] {
             // FileErrorBox reads errno for its error text, so it is set just before the call.
             errno = ENOENT;
             FileErrorBox("/no/such/file");
         },
         "Cannot open file /no/such/file.\nFile error: No such file or directory", "Vormel",
         Mb::IconError | Mb::Ok},
        {"bad scan code", [] { ReportBadScanCode(); }, "Bad Date scan code", "Vormel Warning",
         Mb::IconError | Mb::Ok},
        {"block pointer", [] { ReportBlockPointerError(); }, "Pointer error", "HPSTR",
         Mb::TaskModal},
    };
    for (const auto& c : cases) {
        // A new prompter for each case, so each box is counted on its own.
        TRecordingPrompter prompter;
        c.show();
        ASSERT_EQ(prompter.boxes.size(), 1u) << c.what;
        EXPECT_EQ(prompter.boxes[0].text, c.text) << c.what;
        EXPECT_EQ(prompter.boxes[0].caption, c.caption) << c.what;
        EXPECT_EQ(prompter.boxes[0].style, c.style) << c.what;
    }
}

TEST(MessageBoxes, QuestionsReturnTheButtonPressed)
{
    TRecordingPrompter prompter;
    // With nothing queued the prompter answers Yes; queued answers are then used in order.
    EXPECT_EQ(AskReceipt(), Id::Yes);
    prompter.answers = {Id::No, Id::Cancel};
    EXPECT_EQ(AskReceipt(), Id::No);
    EXPECT_EQ(AskBox(4191, 4190, Mb::YesNoCancel), Id::Cancel);
}

TEST(MessageBoxes, FormatTextFollowsTheWsprintfRules)
{
    const struct
    {
        const char* format;
        // All arguments are text, even for %d and %lu, which print the argument's characters.
        std::initializer_list<SubString> arguments;
        const char* expected;
    } cases[] = {
        {"%s and %s", {"one", "two"}, "one and two"},
        {"100%% of %d files", {"12"}, "100% of 12 files"},
        {"[%5s][%-5s]", {"ab", "cd"}, "[   ab][cd   ]"},
        {"[%.3s][%5.1s]", {"abcdef", "xyz"}, "[abc][    x]"},
        {"%04d", {"7"}, "0007"},
        {"%s|%s", {"only"}, "only|"},
        {"%s", {"a", "unused"}, "a"},
        {"%s", {"%s%d"}, "%s%d"},
        {"50% off %", {}, "50% off %"},
        {"%lu", {"42"}, "42"},
        {"%99999999s", {"x"}, nullptr}, // width is capped
    };
    // Missing arguments print as nothing, extra ones are ignored, a lone % stays as written, and
    // argument text is never read as a format.
    for (const auto& c : cases) {
        // A width too large to honour is capped, so for that row only the length limit of 1024 is
        // checked.
        const String result = FormatText(c.format, c.arguments);
        if (c.expected)
            EXPECT_EQ(Std(result), c.expected) << c.format;
        else
            EXPECT_LE(result.Length(), 1024u) << c.format;
    }
}

} // namespace
