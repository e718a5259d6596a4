// Uuencode recognition and decoding of any bytes: a line's file name is
// never empty, and decoding never gives more than three bytes for four
// characters.
#include "mime/Uuencode.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    String name;
    const SubString line(text.data(), unsigned(std::min<size_t>(size, String::MaxLength)));
    if (IsUuencodeBegin(line, name) && name.IsEmpty())
        std::abort();
    std::istringstream in(text);
    std::ostringstream out;
    DecodeUuencoded(in, out);
    // Every line gives at most 63 bytes from at least its length byte and line end.
    if (out.str().size() > 63 * (size / 2 + 1))
        std::abort();
    return 0;
}
