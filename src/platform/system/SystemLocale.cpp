/*
 * Turns the POSIX locale into the international settings a Windows program expects. LocaleNameFor
 * picks the locale name from the environment, IsChosenLocale turns away C and POSIX, and
 * TimeLocaleItem opens that locale with newlocale to read a date or time format through
 * nl_langinfo_l. The public converters then map the language to a three-letter Windows code from a
 * fixed table. They also rewrite strftime directives into a short-date pattern, and take the
 * character after the hour directive as the time separator.
 */
#include "platform/system/SystemLocale.h"

#include "platform/system/Environment.h"

#include <clocale>
#include <cstring>
#include <initializer_list>
#include <langinfo.h>

namespace {

// Windows language codes by POSIX language and, where Windows tells them
// apart, territory.
struct TLanguageCode
{
    const char* language;
    const char* territory; // nullptr: any
    const char* code;
};

// Searched in order, so a territory-specific entry must come before the catch-all entry of its
// language: "en_US" finds "enu", while "en_GB" falls through to "eng".
constexpr TLanguageCode LanguageCodes[] = {
    {"da", nullptr, "dan"}, {"de", nullptr, "deu"}, {"en", "US", "enu"},    {"en", nullptr, "eng"},
    {"es", nullptr, "esp"}, {"fi", nullptr, "fin"}, {"fr", "CA", "frc"},    {"fr", nullptr, "fra"},
    {"is", nullptr, "isl"}, {"it", nullptr, "ita"}, {"nl", nullptr, "nld"}, {"nb", nullptr, "nor"},
    {"nn", nullptr, "nor"}, {"no", nullptr, "nor"}, {"pt", nullptr, "ptg"}, {"sv", nullptr, "sve"},
};

// The locale a category follows: LC_ALL, then the category's variable, then LANG.
String LocaleNameFor(const char* categoryVariable)
{
    for (const char* variable : {"LC_ALL", categoryVariable, "LANG"}) {
        String name;
        if (GetEnvironment(variable, name) && !name.IsEmpty())
            return name;
    }
    return String();
}

bool IsChosenLocale(const SubString& name)
{
    // Only the part before any codeset or modifier is compared, so "C.UTF-8" and "POSIX@x" count
    // as not chosen, as does an empty name.
    const SubString language = name.BeforeFirst('.').BeforeFirst('@');
    return !name.IsEmpty() && language != "C" && language != "POSIX";
}

// An item of the time locale, such as its date format.
bool TimeLocaleItem(nl_item item, String& value)
{
    const String name = LocaleNameFor("LC_TIME");
    if (!IsChosenLocale(name))
        return false;
    // Only the time category is built, into a locale object of its own; the program's global
    // locale is not touched.
    const locale_t locale = ::newlocale(LC_TIME_MASK, name.CStr(), static_cast<locale_t>(nullptr));
    if (!locale)
        return false;
    // Read into value before freelocale, since the text nl_langinfo_l returns may not outlive the
    // locale it came from.
    value = ::nl_langinfo_l(item, locale);
    ::freelocale(locale);
    return true;
}

bool IsPlainAscii(char c)
{
    return c >= ' ' && c < 0x7F;
}

// Skips the E and O modifiers of a directive; returns its conversion letter.
char DirectiveAt(const SubString& format, unsigned& i)
{
    // On entry i is at the '%'; on return it is past the conversion letter, or at the end, where a
    // trailing '%' yields '\0'.
    ++i;
    while (i < format.Length() && (format[i] == 'E' || format[i] == 'O'))
        ++i;
    return i < format.Length() ? format[i++] : '\0';
}

const char* ShortDateFieldOf(char conversion)
{
    switch (conversion) {
    case 'd':
        return "dd";
    case 'e':
        return "d";
    // Month names shrink to the number field too, so "%d %B %Y" gives "dd MM yyyy".
    case 'm':
    case 'b':
    case 'B':
    case 'h':
        return "MM";
    case 'y':
        return "yy";
    case 'Y':
        return "yyyy";
    case 'D':
        return "MM/dd/yy";
    case 'F':
        return "yyyy-MM-dd";
    default:
        return ""; // weekdays and the rest have no short-date field
    }
}

} // namespace

String WindowsLanguageCode(const SubString& localeName)
{
    const SubString name = localeName.BeforeFirst('.').BeforeFirst('@');
    const SubString language = name.BeforeFirst('_');
    // The territory is whatever follows the first underscore: "de_DE.UTF-8" gives "de" and "DE",
    // while plain "de" has an empty territory and matches only catch-all entries.
    const SubString territory =
        language.Length() < name.Length() ? name.Mid(language.Length() + 1) : SubString();
    for (const TLanguageCode& entry : LanguageCodes) {
        if (language == entry.language && (!entry.territory || territory == entry.territory))
            return entry.code;
    }
    return String();
}

String ShortDatePatternOf(const SubString& dateFormat)
{
    String pattern;
    // Example: "%d.%m.%Y" gives "dd.MM.yyyy"; bytes outside printable ASCII are dropped, and "%A
    // %d" becomes " dd", which the trim below turns into "dd".
    for (unsigned i = 0; i < dateFormat.Length();) {
        if (dateFormat[i] == '%')
            pattern += ShortDateFieldOf(DirectiveAt(dateFormat, i));
        else if (IsPlainAscii(dateFormat[i]))
            pattern += SubString(dateFormat.Text() + i++, 1);
        else
            ++i;
    }
    const SubString trimmed = pattern.Trim();
    // A format made only of weekdays or literals has no field, and then gives no answer at all.
    const bool hasField =
        trimmed.Find('d') >= 0 || trimmed.Find('M') >= 0 || trimmed.Find('y') >= 0;
    return hasField ? String(trimmed) : String();
}

String TimeSeparatorOf(const SubString& timeFormat)
{
    for (unsigned i = 0; i < timeFormat.Length();) {
        if (timeFormat[i] != '%') {
            ++i;
            continue;
        }
        const char conversion = DirectiveAt(timeFormat, i);
        // Taken as colon-separated: %T stands for %H:%M:%S and %R for %H:%M.
        if (conversion == 'T' || conversion == 'R' || conversion == 'r')
            return ":";
        // strchr also finds the terminator when conversion is '\0', hence the second test. After
        // an hour directive, blanks are skipped and the next plain character is the separator:
        // "%H.%M" gives ".", while "%H%M" gives none.
        if (std::strchr("HIkl", conversion) && conversion != '\0') {
            while (i < timeFormat.Length() && timeFormat[i] == ' ')
                ++i;
            if (i < timeFormat.Length() && timeFormat[i] != '%' && IsPlainAscii(timeFormat[i]))
                return String(1, timeFormat.Text() + i);
            return String();
        }
    }
    return String();
}

bool LocaleLanguageCode(String& code)
{
    const String name = LocaleNameFor("LC_MESSAGES");
    // A locale whose language is not in the table also gives an empty code, and so false.
    code = IsChosenLocale(name) ? WindowsLanguageCode(name) : String();
    return !code.IsEmpty();
}

bool LocaleShortDatePattern(String& pattern)
{
    String format;
    pattern = TimeLocaleItem(D_FMT, format) ? ShortDatePatternOf(format) : String();
    return !pattern.IsEmpty();
}

bool LocaleTimeSeparator(String& separator)
{
    String format;
    separator = TimeLocaleItem(T_FMT, format) ? TimeSeparatorOf(format) : String();
    return !separator.IsEmpty();
}
