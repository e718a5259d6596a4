/*
 * Table-driven tests for three conversions from POSIX locale data. They turn a locale name into a
 * three-letter Windows language code, a strftime date format into a short date pattern, and a time
 * format into its separator. Each failure prints the input of its case.
 */
#include "platform/system/SystemLocale.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Copies exactly Length characters from CStr.
std::string Std(const String& s)
{
    return std::string(s.CStr(), s.Length());
}

TEST(SystemLocale, NamesTheWindowsLanguage)
{
    const struct
    {
        const char* locale;
        const char* code;
    } cases[] = {
        {"de_DE.UTF-8", "deu"},
        {"de_AT", "deu"},
        {"en_US.UTF-8", "enu"},
        {"en_GB", "eng"},
        {"en", "eng"},
        {"fr_CA", "frc"},
        {"fr_BE@euro", "fra"},
        {"nb_NO.UTF-8", "nor"},
        {"sv_SE", "sve"},
        {"pt_BR", "ptg"},
        {"ja_JP.UTF-8", ""},
        {"C", ""},
        {"", ""},
        {"_US", ""},
    };
    // The country matters as well as the language: en_US gives enu, en_GB gives eng. Encoding and
    // @modifier are ignored. Japanese, "C", the empty name and a name with no language part all
    // give an empty string.
    for (const auto& c : cases)
        EXPECT_EQ(Std(WindowsLanguageCode(c.locale)), c.code) << c.locale;
}

TEST(SystemLocale, ConvertsTheDateFormatToAShortDatePattern)
{
    const struct
    {
        const char* format;
        const char* pattern;
    } cases[] = {
        {"%d.%m.%Y", "dd.MM.yyyy"},
        {"%m/%d/%y", "MM/dd/yy"},
        {"%Y-%m-%d", "yyyy-MM-dd"},
        {"%D", "MM/dd/yy"},
        {"%F", "yyyy-MM-dd"},
        {"%e/%m/%Ey", "d/MM/yy"},
        {"%a %d %b %Y", "dd MM yyyy"},
        {"%Y\xE5\xB9\xB4%m\xE6\x9C\x88%d", "yyyyMMdd"},
        {"%A", ""},
        {"", ""},
        {"%", ""},
    };
    // %d and %m become dd and MM, %e becomes d, %y and %Ey become yy, and %Y becomes yyyy. %D and
    // %F expand to fixed forms, %b becomes MM and weekday names are dropped. Non-ASCII text
    // between fields is dropped. A pattern holding only %A, or only a lone %, gives an empty
    // result.
    for (const auto& c : cases)
        EXPECT_EQ(Std(ShortDatePatternOf(c.format)), c.pattern) << c.format;
}

TEST(SystemLocale, FindsTheTimeSeparator)
{
    const struct
    {
        const char* format;
        const char* separator;
    } cases[] = {
        {"%H:%M:%S", ":"}, {"%H.%M.%S", "."}, {"%T", ":"},  {"%I:%M:%S %p", ":"},
        {"%r", ":"},       {"%OH h %M", "h"}, {"%H%M", ""}, {"%p", ""},
        {"", ""},          {"%H", ""},
    };
    // The separator is the text after the hour field, with blanks trimmed: "%OH h %M" gives "h".
    // %T and %r give ":", and a format where nothing follows the hour gives an empty string.
    for (const auto& c : cases)
        EXPECT_EQ(Std(TimeSeparatorOf(c.format)), c.separator) << c.format;
}

} // namespace
