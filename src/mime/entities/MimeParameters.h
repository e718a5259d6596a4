#pragma once

#include "core/strings/String.h"

// The parameters of a Content- field: "name=value" pieces separated by ";".

// Takes the next parameter off the front of rest: the text up to the next
// ";" (runs of ";" around it skipped), split at its first run of "=" into the
// trimmed name and the value as written. False when only blanks and ";" are left.
bool NextParameter(SubString& rest, SubString& name, SubString& value);

// A parameter value trimmed, with one pair of surrounding double quotes removed.
SubString ParameterValue(const SubString& value);
