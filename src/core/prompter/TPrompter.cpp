#include "core/prompter/TPrompter.h"

#include "core/prompter/TStderrPrompter.h"

#include <iterator>
#include <thread>

namespace {
TPrompter* installed = nullptr;
std::thread::id owner; // the thread that installed it
} // namespace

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
    // Windows belong to the thread that made them: work on another thread
    // (a search) neither shows nor asks anything there.
    return installed && std::this_thread::get_id() == owner ? *installed : fallback;
}

void SetPrompter(TPrompter* prompter)
{
    installed = prompter;
    owner = std::this_thread::get_id();
}
