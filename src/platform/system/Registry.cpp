/*
 * Answers every registry read with false and leaves value as it was.
 */
#include "platform/system/Registry.h"

bool RegistryReadString(RegistryRoot, const char*, const char*, unsigned, String&)
{
    return false;
}
