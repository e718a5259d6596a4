#pragma once

#include "core/prompter/TPrompter.h"

// The desktop program's prompter: Qt message boxes and dialogs owned by the main window.
class TQtPrompter : public TPrompter
{
public:
    int MessageBox(const String& text, const String& caption, unsigned style) override;
    void ShowFatal(const char* text) override;
    bool AskOpenFileName(TFileQuestion& question) override;
    bool AskSaveFileName(TFileQuestion& question) override;
    bool AskPassPhrase(String& passPhrase) override;
    void SetWaitCursor(bool wait) override;
    void Beep() override;
    void OpenViewer(TViewable& entity) override;
    void YieldToOthers() override;

private:
    bool waitCursorShown = false;
};
