#pragma once

#include "core/String.h"
#include "core/TDblList.h"

// A list of strings it owns.
using TStringList = TDblList<String>;
