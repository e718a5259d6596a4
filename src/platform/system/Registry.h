#pragma once

#include "core/strings/String.h"

// The Windows registry, which does not exist here: every read fails, as on a
// system without one, so each look-up falls through to its next source.
enum class RegistryRoot
{
    CurrentUser,
    LocalMachine,
    ClassesRoot
};

// Reads a string value of at most maxBytes bytes; false when it cannot be had.
bool RegistryReadString(RegistryRoot root, const char* key, const char* name, unsigned maxBytes,
                        String& value);
