#pragma once

#include "core/String.h"

#include <initializer_list>

// The program's message boxes. Texts and captions are string-table numbers;
// "%s" (and "%d", given as decimal text) in a text takes the next argument,
// "%%" stands for "%".

// The text with its "%s" replaced by the arguments in order.
String FormatText(const SubString& format, std::initializer_list<SubString> arguments);
String FormatText(int textId, std::initializer_list<SubString> arguments = {});

void ShowError(const SubString& text);
void ErrorBox(int textId, int captionId, std::initializer_list<SubString> arguments = {});
void InfoBox(int textId, int captionId, std::initializer_list<SubString> arguments = {});
int AskBox(int textId, int captionId, unsigned buttons,
           std::initializer_list<SubString> arguments = {});
int PlainBox(int textId, int captionId, unsigned style);
// Whether to send the receipt the sender asked for: Id::Yes or Id::No.
int AskReceipt();
// Reports a file that cannot be opened, with the text of the last error number.
void FileErrorBox(const SubString& path);
