/*
 * Locates the per-user win.ini under the XDG configuration directory and answers the [intl] keys
 * the file lacks from the system locale.
 */
#include "platform/system/WinIni.h"

#include "platform/files/FileSystem.h"
#include "platform/system/Environment.h"
#include "platform/system/SystemLocale.h"

#include <pwd.h>
#include <unistd.h>

namespace {

String HomeDirectory()
{
    String home;
    if (GetEnvironment("HOME", home) && !home.IsEmpty())
        return home;
    // Without HOME, the password entry of the real user ID supplies the home directory; with
    // neither, the path is empty.
    const passwd* user = ::getpwuid(::getuid());
    return user && user->pw_dir ? String(user->pw_dir) : String();
}

// The base directory for configuration; a relative XDG_CONFIG_HOME is to be ignored.
String ConfigurationHome()
{
    String configuration;
    // A relative or empty XDG_CONFIG_HOME is passed over, as the XDG base-directory rules require,
    // in favour of ~/.config.
    if (GetEnvironment("XDG_CONFIG_HOME", configuration) && configuration.Length() > 0 &&
        configuration[0] == '/')
        return configuration;
    const String home = HomeDirectory();
    return home.IsEmpty() ? String() : JoinPath(home, ".config");
}

} // namespace

String WinIniPath()
{
    const String configuration = ConfigurationHome();
    return configuration.IsEmpty() ? String()
                                   : JoinPath(JoinPath(configuration, "vormel"), "win.ini");
}

bool SystemProfileAnswer(const SubString& section, const SubString& key, String& value)
{
    // Section and key are compared after trimming the blanks around them; any other key gives
    // false, so the caller keeps its own default.
    if (section.Trim() != "intl")
        return false;
    if (key.Trim() == "sLanguage")
        return LocaleLanguageCode(value);
    if (key.Trim() == "sShortDate")
        return LocaleShortDatePattern(value);
    if (key.Trim() == "sTime")
        return LocaleTimeSeparator(value);
    return false;
}
