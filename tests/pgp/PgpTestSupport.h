/*
 * Helper that copies a SubString's text and length into a std::string for gtest comparisons.
 */
#pragma once

#include "core/strings/String.h"

#include <string>

inline std::string S(const SubString& s)
{
    return std::string(s.Text(), s.Length());
}
