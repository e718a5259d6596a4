#include "core/strings/ControlCharacters.h"

#include "core/strings/Ansi.h"

namespace {

bool IsC0(unsigned char c)
{
    return c < 0x20 || c == 0x7F;
}

// A UTF-8 C1 control: 0xC2 followed by 0x80 to 0x9F.
bool IsUtf8C1(const char* text, size_t length, size_t i)
{
    return static_cast<unsigned char>(text[i]) == 0xC2 && i + 1 < length &&
           static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
           static_cast<unsigned char>(text[i + 1]) <= 0x9F;
}

bool HasUtf8C1(const char* text, size_t length)
{
    for (size_t i = 0; i < length; ++i) {
        if (IsUtf8C1(text, length, i))
            return true;
    }
    return false;
}

// Charsets whose characters take bytes of the C0 range: each byte is no
// character of its own, so the text is kept as it is.
bool IsWide(const SubString& charset)
{
    return charset.StartsWith("UTF-16") || charset.StartsWith("UTF-32") ||
           charset.StartsWith("UCS-2") || charset.StartsWith("UCS-4");
}

// How a text's controls are found.
struct TForm
{
    bool utf8 = false;
    bool wide = false;
    // C0 controls that belong to the text.
    SubString kept;
};

TForm FormOf(const char* text, size_t length, const SubString& charset, const SubString& kept)
{
    const SubString name = charset.BeforeFirst('*').Trim();
    TForm form;
    form.kept = kept;
    if (IsWide(name))
        form.wide = true;
    else if (name.StartsWith("ISO-2022"))
        // Escape sequences and shifts switch between the character sets.
        form.kept = "\x1b\x0e\x0f";
    else
        form.utf8 = name == "UTF-8" || (name.IsEmpty() && HasUtf8C1(text, length) &&
                                        IsUtf8Text(SubString(text, static_cast<unsigned>(length))));
    return form;
}

// How many bytes of the control at i become a blank; 0 when there is none.
size_t ControlAt(const char* text, size_t length, size_t i, const TForm& form)
{
    const auto c = static_cast<unsigned char>(text[i]);
    if (IsC0(c))
        return form.kept.Find(static_cast<char>(c)) < 0 ? 1 : 0;
    if (form.utf8 && IsUtf8C1(text, length, i))
        return 2;
    return 0;
}

bool NeedsBlanking(const char* text, size_t length, const TForm& form)
{
    if (form.wide)
        return false;
    for (size_t i = 0; i < length; ++i) {
        if (ControlAt(text, length, i, form) > 0)
            return true;
    }
    return false;
}

size_t BlankInPlace(char* text, size_t length, const TForm& form)
{
    if (form.wide)
        return length;
    size_t n = 0;
    for (size_t i = 0; i < length; ++i) {
        const size_t control = ControlAt(text, length, i, form);
        text[n++] = control > 0 ? ' ' : text[i];
        if (control > 1)
            i += control - 1;
    }
    return n;
}

String Blanked(const SubString& text, const TForm& form)
{
    String result(text);
    if (NeedsBlanking(text.Text(), text.Length(), form))
        result.Truncate(static_cast<unsigned>(BlankInPlace(result.At(0), result.Length(), form)));
    return result;
}

constexpr const char* LineControls = "\t\n";

} // namespace

String BlankControls(const SubString& text, const SubString& charset)
{
    return Blanked(text, FormOf(text.Text(), text.Length(), charset, SubString()));
}

size_t BlankControls(char* text, size_t length, const SubString& charset)
{
    return BlankInPlace(text, length, FormOf(text, length, charset, SubString()));
}

String BlankControlsInLines(const SubString& text)
{
    return Blanked(text, FormOf(text.Text(), text.Length(), SubString(), LineControls));
}

size_t BlankControlsInLines(char* text, size_t length)
{
    return BlankInPlace(text, length, FormOf(text, length, SubString(), LineControls));
}

bool HasControls(const SubString& text, const SubString& charset)
{
    return NeedsBlanking(text.Text(), text.Length(),
                         FormOf(text.Text(), text.Length(), charset, SubString()));
}
