// Base64 decoding of any text, whole, in two pieces with the carried state
// and into a small output; encoding any bytes must decode to them again.
#include "mime/codecs/Base64.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);

    std::string buffer = input;
    // Decoding is done in place and returns the decoded length, so a result above the input size
    // would mean bytes written past the text.
    if (DecodeBase64(buffer.data(), buffer.size(), true) > size)
        abort();
    buffer = input;
    const size_t half = size / 2;
    // The same bytes decoded in two halves; for size 5, half is 2, so the pieces are 2 and 3
    // bytes.
    DecodeBase64(buffer.data(), half, true);
    DecodeBase64(buffer.data() + half, size - half, false);

    TBase64Decoder decoder;
    char out[3];
    // The three-byte output makes the decoder stop early; each call must consume at least one
    // byte, or this loop would never end.
    for (size_t at = 0, consumed = 0; at < size; at += consumed) {
        if (decoder.Decode(input.data() + at, size - at, out, sizeof out, consumed) > sizeof out ||
            consumed == 0)
            abort();
    }

    std::ostringstream encoded;
    EncodeBase64(input.data(), size, encoded);
    std::string text = encoded.str();
    text.resize(DecodeBase64(text.data(), text.size(), true));
    if (text != input)
        abort();
    // Three input bytes encode to four characters, so only inputs whose encoding fits in a String
    // take the String path.
    if (size <= 3 * (String::MaxLength / 4)) {
        const String word = EncodeBase64(SubString(input.data(), static_cast<unsigned>(size)));
        text.assign(word.Text(), word.Length());
        text.resize(DecodeBase64(text.data(), text.size(), true));
        if (text != input)
            abort();
    }
    return 0;
}
