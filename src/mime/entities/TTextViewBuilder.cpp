/*
 * Renders a view as indented text lines in the form described in TTextViewBuilder.h, each Add call
 * appending its item's line at the indentation of the box it is given. Boxes are created here and
 * kept in boxes, so a returned box stays valid for as long as the builder lives. A box is one
 * level deeper than its parent, and a null parent counts as depth zero. Text views, attachment
 * rows and pictures push onto registry before they write, so registry entries follow the order of
 * those items in text.
 */
#include "mime/entities/TTextViewBuilder.h"

#include "core/strings/Ansi.h"
#include "core/strings/ControlCharacters.h"
#include "mime/codecs/EncodedWords.h"
#include "mime/entities/TextViewContent.h"
#include "mime/gif/DibLayout.h"
#include "mime/message/TMessageBase.h"
#include "mime/viewers/MimeViewers.h"

// The box type belongs to this builder alone: it records only how deeply it is nested, which
// StartLine turns into indentation.
class TViewBox
{
public:
    explicit TViewBox(unsigned depth) : depth(depth) {}
    const unsigned depth; // boxes around the box's items
};

namespace {

// Copies exactly Length() bytes of the converted string, so the result does not rely on a
// terminating null.
std::string Utf8(const SubString& ansi)
{
    const String converted = AnsiToUtf8(ansi);
    return std::string(converted.CStr(), converted.Length());
}

} // namespace

TTextViewBuilder::TTextViewBuilder() = default;
TTextViewBuilder::~TTextViewBuilder() = default;

void TTextViewBuilder::StartLine(TViewBox* box)
{
    // Two spaces per level: a box at depth 3 indents its lines by 6 spaces, and a null box (the
    // top) gets none.
    text.append(2 * size_t(box ? box->depth : 0), ' ');
}

TViewBox* TTextViewBuilder::AddPartBox(TViewBox* box, TMessageBase&)
{
    StartLine(box);
    text += "box\n";
    // A box made at the top gets depth 1, so its own "box" line is not indented but the items
    // added into it are indented by two spaces.
    boxes.push_back(std::make_unique<TViewBox>((box ? box->depth : 0) + 1));
    return boxes.back().get();
}

void TTextViewBuilder::AddHeaderLine(TViewBox* box, const SubString& label, const SubString& value)
{
    // The value is decoded from stored header text to UTF-8, while the label is only converted
    // from ANSI.
    const String decoded = HeaderTextToUtf8(value);
    StartLine(box);
    text += "header " + Utf8(label) + ": " + std::string(decoded.CStr(), decoded.Length()) + "\n";
}

void TTextViewBuilder::AddTextView(TViewBox* box, ihstream& in, const SubString& charset,
                                   int codePage, bool quotedPrintable, bool)
{
    // A text view takes a null entry so that registry positions line up with the items the viewer
    // gives buttons.
    registry.push_back(nullptr);
    StartLine(box);
    text += "text " + Utf8(charset) + " " + std::to_string(codePage) + " " +
            (quotedPrintable ? "1" : "0") + "\n";

    const std::vector<char> utf8 = ReadTextViewContent(in, charset, codePage, quotedPrintable).utf8;

    size_t from = 0;
    // Splits at each '\n' and drops a '\r' just before it: "a\r\nb\n" gives lines "a" and "b". A
    // final newline adds no empty line because the loop stops once from reaches the end.
    while (from < utf8.size()) {
        size_t to = from;
        while (to < utf8.size() && utf8[to] != '\n')
            ++to;
        size_t lineEnd = to;
        if (lineEnd > from && utf8[lineEnd - 1] == '\r')
            --lineEnd;
        StartLine(box);
        text += "| ";
        const size_t lineStart = text.size();
        text.append(utf8.data() + from, lineEnd - from);
        // BlankControlsInLines works in place on the appended bytes and returns the length to
        // keep, so text is cut back to lineStart plus that length.
        text.resize(lineStart + BlankControlsInLines(text.data() + lineStart, lineEnd - from));
        text += "\n";
        from = to + 1;
    }
}

void TTextViewBuilder::AddAttachmentRow(TViewBox* box, TMessageBase& entity,
                                        const SubString& description)
{
    registry.push_back(&entity);
    const String type = entity.GetContentType();
    String program;
    String extension;
    String typeDescription;
    String filter;
    DescribeType(type, program, extension, typeDescription, filter);
    StartLine(box);
    const String label = HeaderTextToUtf8(description);
    text += "attachment " + Utf8(type) + " | " + std::string(label.CStr(), label.Length()) + " | " +
            Utf8(typeDescription) + "\n";
}

void TTextViewBuilder::AddPicture(TViewBox* box, TMessageBase& entity, TMemoryBlock picture)
{
    registry.push_back(&entity);
    TDibFormat format;
    picture.LockBlock();
    // The result is not checked, so any field ReadDibFormat did not fill keeps its zero default in
    // the written line.
    ReadDibFormat(picture, format);
    picture.UnlockBlock();
    StartLine(box);
    text += "picture " + std::to_string(format.width) + "x" + std::to_string(format.height) + " " +
            std::to_string(format.bitsPerPixel) + "\n";
}
