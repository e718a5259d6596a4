/*
 * The command-line prompter prints messages to stderr with control characters blanked, and answers
 * each message box with the default button its style names. It answers file-name and pass-phrase
 * requests false, as if cancelled.
 */
#include "core/prompter/TStderrPrompter.h"

#include "core/strings/ControlCharacters.h"

#include <cstdio>

int TStderrPrompter::MessageBox(const String& text, const String& caption, unsigned style)
{
    // Texts may quote a message; they reach a terminal.
    std::fprintf(stderr, "%s: %s\n", BlankControls(caption).CStr(),
                 BlankControlsInLines(text).CStr());
    return DefaultButtonOf(style);
}

void TStderrPrompter::ShowFatal(const char* text)
{
    std::fprintf(stderr, "%s\n", text);
}

bool TStderrPrompter::AskOpenFileName(TFileQuestion&)
{
    return false;
}

bool TStderrPrompter::AskSaveFileName(TFileQuestion&)
{
    return false;
}

bool TStderrPrompter::AskPassPhrase(String&)
{
    return false;
}
