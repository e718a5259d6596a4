/*
 * Acts as the test prompter. The constructor installs this object with SetPrompter and the
 * destructor removes it. Each question takes the next scripted answer off the front of its queue.
 * An empty queue gives the style's default button, or false, which stands for cancel.
 */
#include "support/TRecordingPrompter.h"

TRecordingPrompter::TRecordingPrompter()
{
    SetPrompter(this);
}

TRecordingPrompter::~TRecordingPrompter()
{
    SetPrompter(nullptr);
}

int TRecordingPrompter::MessageBox(const String& text, const String& caption, unsigned style)
{
    // The box is recorded before it is answered, so boxes answered by default are listed as well.
    boxes.push_back({std::string(text.CStr(), text.Length()),
                     std::string(caption.CStr(), caption.Length()), style});
    if (answers.empty())
        return DefaultButtonOf(style);
    const int answer = answers.front();
    answers.pop_front();
    return answer;
}

void TRecordingPrompter::ShowFatal(const char* text)
{
    fatals.emplace_back(text);
}

bool TRecordingPrompter::AnswerFileName(TFileQuestion& question)
{
    if (fileNames.empty())
        return false;
    // Both fields receive the same scripted path.
    question.fileName = fileNames.front().c_str();
    question.chosenPath = question.fileName;
    fileNames.pop_front();
    return true;
}

bool TRecordingPrompter::AskOpenFileName(TFileQuestion& question)
{
    return AnswerFileName(question);
}

bool TRecordingPrompter::AskSaveFileName(TFileQuestion& question)
{
    return AnswerFileName(question);
}

bool TRecordingPrompter::AskPassPhrase(String& passPhrase)
{
    if (passPhrases.empty())
        return false;
    passPhrase = passPhrases.front().c_str();
    passPhrases.pop_front();
    return true;
}
