/*
 * Shows message boxes through the prompter, loading texts and captions by string-table number.
 * FormatText copies the format and replaces each "%s" or "%d" with the next argument and "%%" with
 * "%". Any other "%" pair is left as written. The numbered variants load the format first.
 */
#include "core/MessageBoxes.h"

#include "platform/TPrompter.h"
#include "uupc/Language.h"

#include <cerrno>
#include <cstring>

namespace {

constexpr int ProductText = 4001;
constexpr int WarningCaption = 4010;
constexpr int ReceiptCaption = 4139;
constexpr int ReceiptQuestion = 4140;
constexpr int FileErrorText = 4271;

} // namespace

String FormatText(const SubString& format, std::initializer_list<SubString> arguments)
{
    String result;
    auto next = arguments.begin();
    unsigned copied = 0;
    // Stopping one short of the end leaves a trailing lone "%" as literal text.
    for (unsigned i = 0; i + 1 < format.Length(); ++i) {
        if (format[i] != '%')
            continue;
        const char conversion = format[i + 1];
        if (conversion != 's' && conversion != 'd' && conversion != '%')
            continue;
        result += format.Mid(copied, i - copied);
        if (conversion == '%')
            result += "%";
        else if (next != arguments.end())
            result += *next++;
        copied = i + 2;
        // Together with the loop's increment, this steps past the conversion letter so "%%s"
        // yields "%s" rather than an argument.
        ++i;
    }
    result += format.Mid(copied);
    return result;
}

String FormatText(int textId, std::initializer_list<SubString> arguments)
{
    return FormatText(LoadText(textId), arguments);
}

void ShowError(const SubString& text)
{
    ThePrompter().MessageBox(text, LoadText(WarningCaption), Mb::IconError | Mb::Ok);
}

void ErrorBox(int textId, int captionId, std::initializer_list<SubString> arguments)
{
    ThePrompter().MessageBox(FormatText(textId, arguments), LoadText(captionId),
                             Mb::IconError | Mb::Ok);
}

void InfoBox(int textId, int captionId, std::initializer_list<SubString> arguments)
{
    ThePrompter().MessageBox(FormatText(textId, arguments), LoadText(captionId),
                             Mb::IconInformation | Mb::Ok);
}

int AskBox(int textId, int captionId, unsigned buttons, std::initializer_list<SubString> arguments)
{
    return ThePrompter().MessageBox(FormatText(textId, arguments), LoadText(captionId),
                                    Mb::IconQuestion | buttons);
}

int PlainBox(int textId, int captionId, unsigned style)
{
    return ThePrompter().MessageBox(LoadText(textId), LoadText(captionId), style);
}

int AskReceipt()
{
    return ThePrompter().MessageBox(LoadText(ReceiptQuestion), LoadText(ReceiptCaption),
                                    Mb::IconQuestion | Mb::YesNo);
}

void FileErrorBox(const SubString& path)
{
    // The error text is taken first, before loading texts could change errno.
    const char* reason = std::strerror(errno);
    ThePrompter().MessageBox(FormatText(FileErrorText, {path, reason}), LoadText(ProductText),
                             Mb::IconError | Mb::Ok);
}
