#pragma once

#include "core/prompter/TPrompter.h"

#include <deque>
#include <string>
#include <vector>

// A prompter for tests: keeps every box shown and answers from a script.
// Installs itself while it lives.
class TRecordingPrompter : public TPrompter
{
public:
    struct TBox
    {
        std::string text;
        std::string caption;
        unsigned style;
    };

    TRecordingPrompter();
    ~TRecordingPrompter() override;

    std::vector<TBox> boxes;
    std::deque<int> answers;             // answers to boxes; the default button when empty
    std::deque<std::string> fileNames;   // answers to file questions; cancel when empty
    std::deque<std::string> passPhrases; // answers to pass-phrase questions
    std::vector<std::string> fatals;
    int beeps = 0;
    bool waitCursor = false;

    int MessageBox(const String& text, const String& caption, unsigned style) override;
    void ShowFatal(const char* text) override;
    bool AskOpenFileName(TFileQuestion& question) override;
    bool AskSaveFileName(TFileQuestion& question) override;
    bool AskPassPhrase(String& passPhrase) override;
    void SetWaitCursor(bool wait) override { waitCursor = wait; }
    void Beep() override { ++beeps; }
    void OpenViewer(TViewable&) override {}
    void YieldToOthers() override {}

private:
    bool AnswerFileName(TFileQuestion& question);
};
