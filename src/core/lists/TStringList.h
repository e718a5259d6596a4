#pragma once

#include "core/lists/TDblList.h"
#include "core/strings/String.h"

// A list of strings it owns.
using TStringList = TDblList<String>;
