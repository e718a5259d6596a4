/*
 * Provides a small printf-like formatter whose arguments are all text, and thin wrappers that load
 * texts and captions by string-table number and show them through ThePrompter. FormatText walks
 * the format, ReadConversion parses each "%" into a TConversion, and Formatted pads or cuts the
 * argument. Conversions it does not handle stay in the text as written.
 */
#include "core/diagnostics/MessageBoxes.h"

#include "core/prompter/TPrompter.h"
#include "core/texts/Language.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

constexpr int ProductText = 4001;
constexpr int WarningCaption = 4010;
constexpr int ReceiptCaption = 4139;
constexpr int ReceiptQuestion = 4140;
constexpr int FileErrorText = 4271;
// Widths and precisions beyond this are typing errors, not layouts.
constexpr unsigned MaxFieldWidth = 1024;

// One conversion of a format text, such as "%-20.5s".
struct TConversion
{
    bool leftAligned = false;
    bool zeroPadded = false;
    unsigned width = 0;
    // ~0u stands for no precision given.
    unsigned precision = ~0u;
    char letter = '\0';
    unsigned end = 0; // the position after the conversion
};

unsigned ReadNumber(const SubString& format, unsigned& i)
{
    unsigned value = 0;
    for (; i < format.Length() && format[i] >= '0' && format[i] <= '9'; ++i)
        value = std::min(value * 10 + static_cast<unsigned>(format[i] - '0'), MaxFieldWidth);
    return value;
}

// Reads the conversion that starts with the "%" at position start.
TConversion ReadConversion(const SubString& format, unsigned start)
{
    TConversion c;
    unsigned i = start + 1;
    // Only the "-" and "0" flags are kept; "#", "+" and space are skipped. The test of format[i]
    // is needed because strchr finds the terminating NUL when asked for '\0'.
    for (; i < format.Length() && std::strchr("-0#+ ", format[i]) && format[i]; ++i) {
        c.leftAligned = c.leftAligned || format[i] == '-';
        c.zeroPadded = c.zeroPadded || format[i] == '0';
    }
    c.width = ReadNumber(format, i);
    if (i < format.Length() && format[i] == '.') {
        ++i;
        c.precision = ReadNumber(format, i);
    }
    // One length letter is skipped, so "%ld" reads as "%d".
    if (i < format.Length() && (format[i] == 'l' || format[i] == 'h'))
        ++i;
    if (i < format.Length())
        c.letter = format[i++];
    c.end = i;
    return c;
}

bool IsArgumentConversion(char letter)
{
    // For the same NUL reason, letter '\0', from a format that ends after "%", is tested first.
    return letter != '\0' && std::strchr("sdiuxXc", letter);
}

String Formatted(const TConversion& c, const SubString& argument)
{
    // Only "%s" is cut to the precision, and zero padding applies only to the other letters.
    // Examples: "%-5s" with "ab" gives "ab   ", "%03d" with "7" gives "007", and "%.2s" with "abc"
    // gives "ab".
    const SubString text = c.letter == 's' ? argument.Left(c.precision) : argument;
    if (text.Length() >= c.width)
        return text;
    const String padding(c.width - text.Length(), c.zeroPadded && c.letter != 's' ? '0' : ' ');
    return c.leftAligned ? text + padding : padding + text;
}

} // namespace

String FormatText(const SubString& format, std::initializer_list<SubString> arguments)
{
    String result;
    auto next = arguments.begin();
    unsigned copied = 0;
    for (unsigned i = 0; i < format.Length(); ++i) {
        if (format[i] != '%')
            continue;
        const TConversion c = ReadConversion(format, i);
        if (c.letter != '%' && !IsArgumentConversion(c.letter))
            continue;
        result += format.Mid(copied, i - copied);
        if (c.letter == '%')
            result += "%";
        else
            result += Formatted(c, next != arguments.end() ? *next++ : SubString());
        copied = c.end;
        // Resumes after the conversion, since the loop's ++i lands on c.end.
        i = c.end - 1;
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
    // errno is read before LoadText and the box run, since those calls may change it.
    const String reason = std::strerror(errno);
    ThePrompter().MessageBox(FormatText(FileErrorText, {path, reason}), LoadText(ProductText),
                             Mb::IconError | Mb::Ok);
}

void ReportBadScanCode()
{
    ShowError("Bad Date scan code");
}

void ReportBlockPointerError()
{
    ThePrompter().MessageBox("Pointer error", "HPSTR", Mb::TaskModal);
}
