#pragma once

#include "core/strings/String.h"

#include <vector>

// The parameters of a Content- field: "name=value" pieces separated by ";".

// Takes the next parameter off the front of rest: the text up to the next
// ";" outside a quoted value (runs of ";" around it skipped), split at its
// first run of "=" into the trimmed name and the value as written. A quote
// that is never closed protects nothing. False when only blanks and ";" are left.
bool NextParameter(SubString& rest, SubString& name, SubString& value);

// A parameter value trimmed, with one pair of surrounding double quotes removed.
SubString ParameterValue(const SubString& value);

// One parameter of a list read with ReadParameters.
struct TMimeParameter
{
    String name;
    // As written for a plain parameter; for one given in sections or with a
    // charset (RFC 2231) the sections joined and decoded, in UTF-8 when a
    // charset was named.
    String value;
};

// Every parameter of the list in order. The sections of a parameter
// ("name*0=", "name*1*=") become one parameter where its first section
// stood, and such a parameter replaces a plain one of the same name.
std::vector<TMimeParameter> ReadParameters(const SubString& list);
