#include "core/prompter/TPrompter.h"

#include "core/prompter/TStderrPrompter.h"

#include <iterator>

namespace {
TPrompter* installed = nullptr;
}

int DefaultButtonOf(unsigned style)
{
    static constexpr int buttons[][3] = {
        {Id::Ok, Id::Ok, Id::Ok},           {Id::Ok, Id::Cancel, Id::Cancel},
        {Id::Abort, Id::Retry, Id::Ignore}, {Id::Yes, Id::No, Id::Cancel},
        {Id::Yes, Id::No, Id::No},          {Id::Retry, Id::Cancel, Id::Cancel},
    };
    const unsigned set = style & Mb::ButtonMask;
    const unsigned which = (style & Mb::DefaultMask) >> 8;
    if (set >= std::size(buttons) || which > 2)
        return Id::Ok;
    return buttons[set][which];
}

TPrompter& ThePrompter()
{
    static TStderrPrompter fallback;
    return installed ? *installed : fallback;
}

void SetPrompter(TPrompter* prompter)
{
    installed = prompter;
}
