/*
 * Locates and reads the uupc configuration, then prints its values one per line as key=value. Text
 * values are converted to UTF-8, and the flags are printed as on or off.
 */
#include "FolderListing.h"
#include "Verbs.h"

#include "core/strings/Ansi.h"
#include "uupc/config/UupcConfiguration.h"

#include <cstdio>

namespace {

void PrintValue(const char* key, const String& value)
{
    // The value goes through ToolUtf8 with an empty SubString as its charset.
    std::printf("%s=%s\n", key, ToolUtf8(value, SubString()).CStr());
}

void PrintOption(const char* key, bool on)
{
    std::printf("%s=%s\n", key, on ? "on" : "off");
}

} // namespace

// Prints every configuration value after post-processing, in a fixed order.
int RunConfigVerb(int, char**)
{
    UupcConfiguration& c = TheUupcConfiguration();
    TUupcError error;
    // Read is only tried once Locate has succeeded. Either failure prints its formatted error text
    // in UTF-8 and exits with ToolFailure before anything is printed to standard output.
    if (!c.Locate(error) || !c.Read(error)) {
        std::fprintf(stderr, "%s\n", AnsiToUtf8(error.FormattedText()).CStr());
        return ToolFailure;
    }
    PrintValue("Charset", c.Charset());
    PrintValue("nodename", c.nodename());
    PrintValue("SpoolDir", c.SpoolDir());
    PrintValue("TempDir", c.TempDir());
    PrintValue("Home", c.Home());
    PrintValue("Folders", c.Folders());
    PrintValue("Name", c.Name());
    PrintValue("MailDir", c.MailDir());
    PrintValue("MailExt", c.MailExt());
    PrintValue("Mailbox", c.Mailbox());
    PrintValue("Domain", c.Domain());
    PrintValue("MailServ", c.MailServ());
    PrintValue("Signature", c.Signature());
    PrintValue("BackupExt", c.BackupExt());
    PrintValue("FileSent", c.FileSent());
    PrintValue("Organization", c.Organization());
    PrintValue("ReplyTo", c.ReplyTo());
    PrintValue("Aliases", c.Aliases());
    // The flags follow all the text values.
    PrintOption("backup", c.backup());
    PrintOption("snews", c.snews());
    PrintOption("autoinclude", c.autoinclude());
    return 0;
}
