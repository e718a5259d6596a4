// HTML bodies turned into text: tags, entities, lists, quotes and links
// from strangers, and the charset a meta element names.
#include "core/strings/Ansi.h"
#include "mime/html/HtmlToText.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

bool IsAsciiOrUtf8(const std::string& text)
{
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return text.size() <= String::MaxLength &&
                   IsUtf8Text(SubString(text.data(), static_cast<unsigned>(text.size())));
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string html(reinterpret_cast<const char*>(data), size);
    const std::string text = HtmlToText(html.data(), html.size());
    // Marks of quotes and lists are bounded, so the text cannot grow without end.
    if (text.size() > 48 * size + 64)
        abort();
    // Entities decode to well-formed characters: UTF-8 in gives UTF-8 out.
    if (IsAsciiOrUtf8(html) && !IsAsciiOrUtf8(text))
        abort();
    if (HtmlMetaCharset(html.data(), html.size()).size() > size)
        abort();
    return 0;
}
