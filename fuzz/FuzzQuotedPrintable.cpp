// Quoted-printable decoding of any text; encoding any text (without CR,
// whose line ends the encoder may rewrite) must keep its lines short and
// decode to the text again.
#include "mime/codecs/QuotedPrintable.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const unsigned limit = data[0];
    std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);

    std::string buffer = input;
    if (DecodeQuotedPrintable(buffer.data(), buffer.size()) > buffer.size())
        abort();

    input.erase(std::remove(input.begin(), input.end(), '\r'), input.end());
    std::string encoded;
    TQuotedPrintableEncoder encoder(
        limit, [&encoded](const char* bytes, size_t count) { encoded.append(bytes, count); });
    encoder.Encode(input.data(), input.size());
    encoder.Finish();

    const size_t longest = std::clamp(limit, 4u, 78u) + 2;
    size_t lineStart = 0;
    for (size_t i = 0; i <= encoded.size(); ++i) {
        if (i == encoded.size() || encoded[i] == '\n') {
            if (i - lineStart > longest)
                abort();
            lineStart = i + 1;
        } else if (NeedsQuoting(static_cast<unsigned char>(encoded[i])) && encoded[i] != '=') {
            abort();
        }
    }
    encoded.resize(DecodeQuotedPrintable(encoded.data(), encoded.size()));
    if (encoded != input)
        abort();
    return 0;
}
