/*
 * Looks a variable up with std::getenv; an undefined one leaves value untouched.
 */
#include "platform/system/Environment.h"

#include <cstdlib>

bool GetEnvironment(const char* name, String& value)
{
    const char* found = std::getenv(name);
    if (!found)
        return false;
    value = found;
    return true;
}
