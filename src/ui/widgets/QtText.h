#pragma once

#include "core/strings/String.h"

#include <QString>

// The one place where the program's Windows-1252 bytes become Qt text and back.
QString ToQString(const SubString& text);
String FromQString(const QString& text);
// The user's own text, which is UTF-8 in the core, as Qt text and back.
QString Utf8ToQString(const SubString& utf8);
String QStringToUtf8(const QString& text);
// Text bytes in a named character set (empty: the program's own) as Qt text.
QString ToQString(const SubString& text, const SubString& charset);
// Qt text as bytes of a named character set (empty: the program's own).
String FromQString(const QString& text, const SubString& charset);
