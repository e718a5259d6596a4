// Header values with encoded words: decoding whole, piece by piece and for
// display, and drawing each decoded piece in its (hostile) charset. Typed
// text must come back from encoding and decoding as it was.
#include "TQuietPrompter.h"
#include "core/strings/Ansi.h"
#include "core/strings/ControlCharacters.h"
#include "mime/charsets/TCharsetDecoder.h"
#include "mime/codecs/EncodedWords.h"

#include <cstdint>
#include <cstdlib>

namespace {

// Decodes each piece for drawing, as the lists and the viewer do.
class TDrawingItem : public THeaderDisplayItem
{
public:
    void AddPiece(const SubString& text, const SubString& charset) override
    {
        if (text.IsEmpty())
            abort();
        TCharsetDecoder(charset).ToUtf8(text);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > String::MaxLength)
        return 0;
    static TQuietPrompter prompter;
    const SubString value(reinterpret_cast<const char*>(data), static_cast<unsigned>(size));

    String text;
    String charset;
    // Words are converted to UTF-8 when plain text is UTF-8: at most three
    // bytes for each byte.
    if (DecodeHeaderText(value, text, charset) != (size > 0) || text.Length() > 3 * size)
        abort();

    SubString rest = value;
    String before;
    String decoded;
    while (DecodeEncodedWord(rest, before, decoded, charset)) {
        if (before.Length() + decoded.Length() > size)
            abort();
    }

    TDrawingItem item;
    DecodeHeaderForDisplay(item, value);

    // Quoting at most triples a text; a longer one would be cut.
    if (size <= String::MaxLength / 3 - 32) {
        EncodePhrase(value);
        EncodeAddressList(value);
        const String encoded = EncodeHeaderText(value);
        // Text as a user types it comes back as it was: UTF-8 without
        // controls, which decoding blanks, and without encoded words of its own.
        if (IsUtf8Text(value) && !HasControls(value, "UTF-8") && value.Find("=?") < 0 &&
            !(HeaderTextToUtf8(encoded) == value))
            abort();
    }
    return 0;
}
