// The decoding stream of a base64 body over any text, read and sought as
// the first bytes of the input direct; every byte read must be the one the
// buffer decoder gives at that place.
#include "mime/codecs/Base64.h"
#include "mime/streams/base64streambuf.h"

#include <cstdint>
#include <cstdlib>
#include <istream>
#include <memory>
#include <string>

namespace {

// The encoded text, held in memory, in portions of a few bytes.
class TMemoryText : public substreambuf
{
public:
    explicit TMemoryText(std::string text)
        : substreambuf(nullptr, 0, Position(text.size())), text(std::move(text))
    {
    }

protected:
    int_type underflow() override
    {
        if (at >= text.size())
            return traits_type::eof();
        const size_t n = std::min<size_t>(7, text.size() - at);
        setg(text.data() + at, text.data() + at, text.data() + at + n);
        at += n;
        return traits_type::to_int_type(*gptr());
    }
    pos_type seekoff(off_type offset, std::ios_base::seekdir direction,
                     std::ios_base::openmode) override
    {
        const Position current = Position(at) - (egptr() - gptr());
        const Position target = SeekTarget(offset, direction, current);
        at = size_t(target);
        setg(nullptr, nullptr, nullptr);
        return pos_type(off_type(target));
    }

private:
    std::string text;
    size_t at = 0;
};

// What reading the whole text decodes to, portion by portion.
std::string Expected(const std::string& text)
{
    std::string decoded;
    TBase64Decoder decoder;
    size_t at = 0;
    while (at < text.size()) {
        char out[384];
        size_t consumed = 0;
        const size_t produced =
            decoder.Decode(text.data() + at, text.size() - at, out, sizeof out, consumed);
        at += consumed;
        decoded.append(out, produced);
        if (produced == 0 && consumed > 0 && text[at - 1] == '=')
            break;
    }
    return decoded;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 4, size - 4);
    base64streambuf buffer(std::make_unique<TMemoryText>(text));
    std::istream in(&buffer);
    const std::string expected = Expected(text);
    for (int step = 0; step < 4; ++step) {
        in.clear();
        in.seekg(std::streamoff(data[step]) * 7);
        const std::streamoff position = in.tellg();
        if (position < 0 || size_t(position) > expected.size())
            abort();
        for (int i = 0; i < 16; ++i) {
            const int c = in.get();
            if (c == EOF)
                break;
            if (size_t(position + i) >= expected.size() ||
                char(c) != expected[size_t(position + i)])
                abort();
        }
    }
    if (buffer.GetLength() < std::streamoff(in.tellg()))
        abort();
    return 0;
}
