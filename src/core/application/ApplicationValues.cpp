/*
 * Each value is a function-local static string, empty until start-up assigns it through the
 * returned reference.
 */
#include "core/application/ApplicationValues.h"

String& AppTitle()
{
    static String value;
    return value;
}

String& HelpFilePath()
{
    static String value;
    return value;
}

String& SettingsFilePath()
{
    static String value;
    return value;
}
