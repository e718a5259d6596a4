/*
 * Reads the charset settings: the default charset (US-ASCII when unset) and a charset's font
 * value, found under its upper-cased name.
 */
#include "mime/charsets/CharsetSettings.h"

#include "uupc/settings/Settings.h"

String DefaultCharset()
{
    return ReadString("Settings", "CharacterSet", "US-ASCII");
}

String CharsetFontsSetting(const SubString& charset)
{
    return ReadString("CharacterSet Fonts", charset.Upper().CStr(), "");
}
