#pragma once

#include "core/strings/String.h"

#include <initializer_list>

// The program's message boxes, owned by the main window. Texts and captions
// are string-table numbers read with LoadText; the formatted kinds insert
// their arguments by the wsprintf rules: "%s" (with an optional "-" flag,
// width and precision) takes the next argument, numeric conversions such as
// "%d" take it as the decimal text the caller passes, "%%" stands for "%".

// The text with its conversions replaced by the arguments in order.
String FormatText(const SubString& format, std::initializer_list<SubString> arguments);
String FormatText(int textId, std::initializer_list<SubString> arguments = {});

// The given text, captioned "Vormel Warning", with the error icon.
void ShowError(const SubString& text);
void ErrorBox(int textId, int captionId, std::initializer_list<SubString> arguments = {});
void InfoBox(int textId, int captionId, std::initializer_list<SubString> arguments = {});
// Question icon and the given buttons; returns the Id of the button pressed.
int AskBox(int textId, int captionId, unsigned buttons,
           std::initializer_list<SubString> arguments = {});
// The text unformatted, in exactly the style given.
int PlainBox(int textId, int captionId, unsigned style);
// Whether to send the receipt the sender asked for: Id::Yes or Id::No.
int AskReceipt();
// Reports a file that cannot be opened, with the text of the last error number.
void FileErrorBox(const SubString& path);

// Internal faults found by the program's own checks; the program goes on.
// A date scan code letter the scanner does not know.
void ReportBadScanCode();
// The cursor of a memory block moved past its end.
void ReportBlockPointerError();
