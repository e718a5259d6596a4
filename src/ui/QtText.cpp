/*
 * Converts between the program's byte strings and QString: each byte becomes one UTF-16 unit
 * through AnsiToUnicode, and a QString goes back through UTF-8 and Utf8ToAnsi.
 */
#include "ui/QtText.h"

#include "core/Ansi.h"

QString ToQString(const SubString& text)
{
    QString result;
    result.reserve(static_cast<qsizetype>(text.Length()));
    for (unsigned i = 0; i < text.Length(); ++i)
        result += QChar(static_cast<char16_t>(AnsiToUnicode(static_cast<unsigned char>(text[i]))));
    return result;
}

String FromQString(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return Utf8ToAnsi(SubString(utf8.constData(), static_cast<unsigned>(utf8.size())));
}
