// DOS text of any code page converted and prepared for drawing; the first
// byte chooses the code page.
#include "mime/charsets/Charsets.h"
#include "mime/charsets/TCharsetDecoder.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const int codePages[] = {437, 850, 852, 860, 861, 863, 865, 866, 1250, 1252, -1, 0};
    if (size == 0)
        return 0;
    const int codePage = codePages[data[0] % (sizeof codePages / sizeof codePages[0])];
    std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

    const TTextCharset prepared = PrepareTextCharset(text.data(), text.size(), "", codePage);
    std::vector<char> utf8;
    TCharsetDecoder(prepared.bytesName).AppendUtf8(text.data(), text.size(), utf8);
    if (utf8.size() < text.size())
        abort();
    return 0;
}
