#include "core/prompter/TStderrPrompter.h"

#include <cstdio>

int TStderrPrompter::MessageBox(const String& text, const String& caption, unsigned style)
{
    std::fprintf(stderr, "%s: %s\n", caption.CStr(), text.CStr());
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
