#pragma once

#include "core/prompter/TPrompter.h"

// The prompter of the command-line tool: texts go to stderr as
// "CAPTION: TEXT" and every question is answered with its default button.
class TStderrPrompter : public TPrompter
{
public:
    int MessageBox(const String& text, const String& caption, unsigned style) override;
    void ShowFatal(const char* text) override;
    bool AskOpenFileName(TFileQuestion& question) override;
    bool AskSaveFileName(TFileQuestion& question) override;
    bool AskPassPhrase(String& passPhrase) override;
    void SetWaitCursor(bool) override {}
    void Beep() override {}
    void OpenViewer(TViewable&) override {}
    void YieldToOthers() override {}
};
