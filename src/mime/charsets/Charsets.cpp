/*
 * Maps MIME charset names to Windows code pages and font character sets by linear search of two
 * small tables, and converts DOS text in place. PrepareTextCharset joins the two: from a code page
 * it picks both the name that chooses the font and the name the bytes are in.
 */
#include "mime/charsets/Charsets.h"

#include "mime/charsets/DosCodePages.h"

namespace {

struct TCodePageName
{
    const char* name;
    int codePage;
};

// Used in both directions; CharsetCodePage and CodePageCharset each return the first matching row.
constexpr TCodePageName CodePageNames[] = {
    {"ISO-8859-1", 1252},
    {"ISO-8859-2", 1250},
    {"ISO-8859-5", 1251},
};

struct TFontCharSetName
{
    const char* name;
    unsigned char fontCharSet;
};

constexpr TFontCharSetName FontCharSetNames[] = {
    {"ISO-8859-1", 0},   {"ISO-8859-2", 238},  {"ISO-8859-4", 186}, {"ISO-8859-5", 204},
    {"ISO-8859-6", 178}, {"ISO-8859-7", 161},  {"ISO-8859-8", 177}, {"ISO-8859-9", 162},
    {"KOI8-R", 204},     {"ISO-2022-JP", 128},
};

constexpr unsigned char DefaultFontCharSet = 1;

} // namespace

int CharsetCodePage(const SubString& name)
{
    for (const TCodePageName& entry : CodePageNames) {
        if (name == entry.name)
            return entry.codePage;
    }
    return -1;
}

String CodePageCharset(int codePage)
{
    for (const TCodePageName& entry : CodePageNames) {
        if (entry.codePage == codePage)
            return String(entry.name);
    }
    return String();
}

unsigned char FontCharSet(const SubString& name)
{
    for (const TFontCharSetName& entry : FontCharSetNames) {
        if (name == entry.name)
            return entry.fontCharSet;
    }
    return DefaultFontCharSet;
}

int ConvertDosText(char* text, size_t length, int dosCodePage)
{
    int windowsCodePage = dosCodePage;
    const unsigned char* table = DosConversionTable(dosCodePage, windowsCodePage);
    if (!table)
        return dosCodePage;
    // Each byte is cast to unsigned char so that bytes from 128 to 255 index the table instead of
    // going negative.
    for (size_t i = 0; i < length; ++i)
        text[i] = static_cast<char>(table[static_cast<unsigned char>(text[i])]);
    return windowsCodePage;
}

int ConvertDosText(String& text, int dosCodePage)
{
    return ConvertDosText(text.At(0), text.Length(), dosCodePage);
}

TTextCharset PrepareTextCharset(char* text, size_t length, const SubString& charset, int codePage)
{
    // -1 means no code page was named, so the bytes stay untouched and the one name serves both
    // roles.
    if (codePage == -1)
        return {String(charset), String(charset)};
    // For example, "ISO-8859-2" with code page 1250 has no DOS table, so the result is 1250 and
    // both names are "ISO-8859-2". A DOS page with a table returns another page, so the bytes are
    // named "CP" followed by that number.
    const int result = ConvertDosText(text, length, codePage);
    TTextCharset prepared{CodePageCharset(result), String()};
    // Text that a table converted, or that a DOS header named by number,
    // holds the bytes of that code page whatever name chooses its font.
    if (result != codePage || CharsetCodePage(charset) != codePage)
        prepared.bytesName = String::Format("CP%d", result);
    else
        prepared.bytesName = charset;
    return prepared;
}
