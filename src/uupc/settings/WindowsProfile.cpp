/*
 * Reads settings the way the Windows profile calls do. A key is looked up in the Windows profile
 * file first, then the system profile is asked, and then the default is used. An international
 * setting is taken from the user's registry key, and only after that from the profile's "Intl"
 * section.
 */
#include "uupc/settings/Settings.h"

#include "platform/system/Registry.h"
#include "platform/system/WinIni.h"
#include "uupc/settings/TProfileFile.h"

namespace {
constexpr unsigned MaxStringLength = 255;
constexpr const char* InternationalKey = "Control Panel\\International";
} // namespace

String ReadProfileString(const char* section, const char* key, const char* defaultValue)
{
    TProfileFile winIni(WinIniPath());
    winIni.Load();
    SubString found;
    String value;
    if (winIni.Lookup(section, key, found))
        value = found.Left(MaxStringLength);
    else if (!SystemProfileAnswer(section, key, value))
        value = defaultValue;
    // The value is cut again because the system profile's answer or the default may be longer than
    // 255 characters.
    return value.Left(MaxStringLength);
}

String ReadIntlString(const char* key, const char* defaultValue, unsigned size)
{
    String value;
    if (!RegistryReadString(RegistryRoot::CurrentUser, InternationalKey, key, size + 1, value))
        value = ReadProfileString("Intl", key, defaultValue);
    return value.Left(size);
}
