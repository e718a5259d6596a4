#include "mime/message/TMessageServices.h"

namespace {

TMessageServices* installed = nullptr;

} // namespace

void SetMessageServices(TMessageServices* services)
{
    installed = services;
}

TMessageServices* MessageServices()
{
    return installed;
}
