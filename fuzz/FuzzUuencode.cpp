// Uuencode recognition and decoding of any bytes: a begin line's file name
// is never empty, and no line gives more than the 63 bytes its length
// character can announce.
#include "mime/regions/Uuencode.h"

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
    if (out.str().size() > 63 * (size + 1))
        std::abort();
    return 0;
}
