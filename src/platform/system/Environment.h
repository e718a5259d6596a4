#pragma once

#include "core/strings/String.h"

// The value of an environment variable; false when it is not defined.
bool GetEnvironment(const char* name, String& value);
