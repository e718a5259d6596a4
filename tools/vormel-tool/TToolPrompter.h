#pragma once

#include "core/prompter/TStderrPrompter.h"

// The prompter of vormel-tool: boxes go to stderr as "CAPTION: TEXT", and a
// pass phrase question is answered with the first line read from the
// descriptor given with --passphrase-fd (cancelled without one). The line is
// read once, kept for later questions and wiped at the end.
class TToolPrompter : public TStderrPrompter
{
public:
    explicit TToolPrompter(int passPhraseFd);
    ~TToolPrompter() override;
    TToolPrompter(const TToolPrompter&) = delete;
    TToolPrompter& operator=(const TToolPrompter&) = delete;

    bool AskPassPhrase(String& passPhrase) override;

private:
    void ReadPassPhrase();

    int passPhraseFd;
    bool read = false;
    String line;
};
