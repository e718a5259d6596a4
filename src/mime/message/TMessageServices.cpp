#include "mime/message/TMessageServices.h"

#include <thread>

namespace {

TMessageServices* installed = nullptr;
std::thread::id owner; // the thread that installed them

} // namespace

void SetMessageServices(TMessageServices* services)
{
    installed = services;
    owner = std::this_thread::get_id();
}

TMessageServices* MessageServices()
{
    // The services act on the windows' objects, which a message read on a
    // search thread must not touch.
    return std::this_thread::get_id() == owner ? installed : nullptr;
}
