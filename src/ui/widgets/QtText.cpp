/*
 * Converts text between the program's Windows-1252 String type, UTF-8 bytes and QString; the
 * charset pair delegates to TCharsetDecoder and falls back to the Windows-1252 pair when the
 * charset name is empty.
 */
#include "ui/widgets/QtText.h"

#include "core/strings/Ansi.h"
#include "mime/charsets/TCharsetDecoder.h"

#include <algorithm>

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
    // Passing through UTF-8 leaves Utf8ToAnsi to handle characters outside Windows-1252.
    return Utf8ToAnsi(SubString(utf8.constData(), static_cast<unsigned>(utf8.size())));
}

QString ToQString(const SubString& text, const SubString& charset)
{
    if (charset.IsEmpty())
        return ToQString(text);
    std::vector<char> utf8;
    // The decoder appends its output to the vector, which starts empty.
    TCharsetDecoder(charset).AppendUtf8(text.Text(), text.Length(), utf8);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

String FromQString(const QString& text, const SubString& charset)
{
    if (charset.IsEmpty())
        return FromQString(text);
    const QByteArray utf8 = text.toUtf8();
    return TCharsetDecoder::FromUtf8(
        SubString(utf8.constData(), static_cast<unsigned>(utf8.size())), charset);
}

QString Utf8ToQString(const SubString& utf8)
{
    return QString::fromUtf8(utf8.Text(), static_cast<qsizetype>(utf8.Length()));
}

String QStringToUtf8(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // UTF-8 longer than String::MaxLength bytes is cut at that length.
    return String(SubString(utf8.constData(), static_cast<unsigned>(std::min<qsizetype>(
                                                  utf8.size(), String::MaxLength))));
}
