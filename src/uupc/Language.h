#pragma once

#include "core/String.h"

// The user-visible text with this string-table number (at most 1023 characters);
// empty when the table has no such text.
String LoadText(int id);
