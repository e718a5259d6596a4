#include "FolderListing.h"
#include "Verbs.h"

#include "core/dates/DateTime.h"
#include "mime/message/TRFC822Msg.h"
#include "uupc/config/UupcConfiguration.h"
#include "uupc/startup/InitLocaleFormats.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace {

void PrintText(const char* label, const SubString& value)
{
    const String text = ToolUtf8(value, SubString());
    std::printf("%s", label);
    std::fwrite(text.CStr(), 1, text.Length(), stdout);
    std::printf("\n");
}

} // namespace

// Reads FILE as a message of its own and prints its kept header fields and
// what is derived from them. The user's name comes from the UUPC
// configuration when one can be found.
int RunMessageVerb(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vormel-tool message FILE\n");
        return ToolFailure;
    }
    InitTimeZone();
    InitLocaleFormats();
    TUupcError ignored;
    UupcConfiguration& configuration = TheUupcConfiguration();
    if (configuration.Locate(ignored))
        configuration.Read(ignored);

    const SubString path(argv[1], static_cast<unsigned>(std::strlen(argv[1])));
    TRFC822Msg message(path);
    if (!message.Reload())
        return ToolFailure;
    for (const char* name : TRFC822Msg::HeaderNames) {
        const String& value = message.HeaderValue(name);
        if (!value.IsEmpty())
            PrintText((String(name) + ": ").CStr(), value);
    }
    std::printf("date=%" PRId64 "\n", message.Date());
    PrintText("datetext=", message.DateText());
    PrintText("sender=", message.SenderDisplay());
    std::printf("codepage=%d\n", message.CodePage());
    std::printf("headerLength=%" PRId64 "\n", message.HeaderLength());
    std::printf("start=%" PRId64 "\n", message.Start());
    std::printf("end=%" PRId64 "\n", message.End());
    return 0;
}
