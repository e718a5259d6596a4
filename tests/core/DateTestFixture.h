#pragma once

#include "core/dates/DateTime.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

// Gives each test a zone and display formats of its own and restores the
// process-wide ones afterwards.
class DateTest : public ::testing::Test
{
protected:
    ~DateTest() override { SetLocaleFormats(savedFormats); }

    static std::string Show(const std::tm& tm)
    {
        char text[64];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", tm.tm_year + 1900,
                      tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
        return text;
    }

private:
    TScopedZone zone{"EST5EDT"};
    TLocaleFormats savedFormats = LocaleFormats();
};

// 1998-01-12 09:20:30 and 10:20:30 UTC.
constexpr TTime Jan12At0920Utc = 884596830;
constexpr TTime Jan12At1020Utc = 884600430;
