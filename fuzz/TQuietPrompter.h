#pragma once

#include "core/prompter/TPrompter.h"
#include "core/prompter/TStderrPrompter.h"

// Answers every box with its default button without showing it, so that a
// fuzz run is not slowed down by what the decoders report.
class TQuietPrompter : public TStderrPrompter
{
public:
    TQuietPrompter() { SetPrompter(this); }
    ~TQuietPrompter() override { SetPrompter(nullptr); }

    int MessageBox(const String&, const String&, unsigned style) override
    {
        return DefaultButtonOf(style);
    }
};
