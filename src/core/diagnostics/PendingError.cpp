/*
 * Keeps one pending error per thread: a string-table number and the text for its argument, with
 * textId 0 meaning none is pending. ReportPendingError formats it with FormatText, clears it and
 * shows it.
 */
#include "core/diagnostics/PendingError.h"

#include "core/diagnostics/MessageBoxes.h"
#include "core/prompter/TPrompter.h"
#include "core/texts/Language.h"

namespace {

constexpr int ProductText = 4001;

struct TPendingError
{
    int textId = 0;
    String text;
};

// One per thread: an error belongs to the operation, and so to the thread, that met it.
TPendingError& Pending()
{
    thread_local TPendingError pending;
    return pending;
}

} // namespace

void SetPendingError(int textId, const SubString& text)
{
    Pending().textId = textId;
    Pending().text = text;
}

int PendingErrorId()
{
    return Pending().textId;
}

const String& PendingErrorText()
{
    return Pending().text;
}

void ClearPendingError()
{
    SetPendingError(0);
}

String PendingErrorMessage()
{
    if (Pending().textId == 0)
        return String();
    return FormatText(Pending().textId, {Pending().text});
}

bool ReportPendingError()
{
    if (Pending().textId == 0)
        return false;
    const String message = PendingErrorMessage();
    // Cleared before the box is shown, so an error set while the box is open is not wiped out.
    ClearPendingError();
    ThePrompter().MessageBox(message, LoadText(ProductText), Mb::IconError | Mb::Ok);
    return true;
}
