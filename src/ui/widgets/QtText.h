#pragma once

#include "core/strings/String.h"

#include <QString>

// The one place where the program's Windows-1252 bytes become Qt text and back.
QString ToQString(const SubString& text);
String FromQString(const QString& text);
// Text bytes in a named character set (empty: the program's own) as Qt text.
QString ToQString(const SubString& text, const SubString& charset);
// Qt text as bytes of a named character set (empty: the program's own).
String FromQString(const QString& text, const SubString& charset);
