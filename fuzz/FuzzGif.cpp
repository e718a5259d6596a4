// GIF decoding of any bytes: a bitmap that comes back must read back as a
// bitmap of the size the file claimed, filling its block exactly.
#include "mime/gif/DibLayout.h"
#include "mime/gif/GifDecoder.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    TMemoryBlock dib = DecodeGif(in);
    if (!dib.HasBlock())
        return 0;
    dib.LockBlock();
    TDibFormat format;
    if (!ReadDibFormat(dib, format) || format.BlockSize() != dib.Size() || format.width == 0 ||
        format.width > 65535 || format.height == 0 || format.height > 65535)
        abort();
    return 0;
}
