#include "mime/gif/GifDecoder.h"

#include "mime/gif/DibLayout.h"
#include "mime/gif/GifLzwDecoder.h"

#include <cstdint>

namespace {

constexpr int ExtensionIntroducer = 0x21;
constexpr int ImageIntroducer = 0x2C;
constexpr uint8_t ColourTablePresent = 0x80;
constexpr uint8_t Interlaced = 0x40;

bool ReadBytes(std::istream& in, uint8_t* bytes, unsigned count)
{
    in.read(reinterpret_cast<char*>(bytes), count);
    return unsigned(in.gcount()) == count;
}

// A colour table as read: up to 256 red-green-blue triplets, the entries past
// those in the file black.
struct TGifColourTable
{
    uint8_t rgb[3 * 256] = {};
    unsigned colours = 0;

    // Reads the table whose size the low three bits of flags give.
    bool Read(std::istream& in, uint8_t flags)
    {
        colours = 2u << (flags & 7);
        return ReadBytes(in, rgb, 3 * colours);
    }
};

uint16_t Uint16At(const uint8_t* at)
{
    return uint16_t(at[0] | at[1] << 8);
}

bool IsDigit(uint8_t c)
{
    return c >= '0' && c <= '9';
}

bool HasGifSignature(const uint8_t* header)
{
    return header[0] == 'G' && header[1] == 'I' && header[2] == 'F' && IsDigit(header[3]) &&
           IsDigit(header[4]) && header[5] >= 65 && header[5] <= 122;
}

// Skips an extension's label and its sub-blocks, up to the empty one or the
// end of the input.
void SkipExtension(std::istream& in)
{
    in.get();
    for (int length = in.get(); length > 0; length = in.get()) {
        in.ignore(length);
        if (in.gcount() < length)
            return;
    }
}

int64_t FloorDiv(int64_t a, int64_t b)
{
    return a / b - (a % b != 0 && a < 0);
}

// The image row of the r-th line delivered. Interlaced images come in four
// passes: every 8th row from 0, every 8th from 4, every 4th from 2, every 2nd
// from 1. Lines past the last row map beyond the image.
int64_t ImageRowOfLine(int64_t r, int64_t height, bool interlaced)
{
    if (!interlaced || 8 * r < height)
        return interlaced ? 8 * r : r;
    int64_t d = r - FloorDiv(height - 1, 8) - 1;
    if (8 * d + 4 < height)
        return 8 * d + 4;
    d -= FloorDiv(height - 5, 8) + 1;
    if (4 * d + 2 < height)
        return 4 * d + 2;
    return 2 * (d - FloorDiv(height - 3, 4) - 1) + 1;
}

// Puts the decoded lines into their rows of the bitmap.
class TDibLineSink : public TGifLineSink
{
public:
    TDibLineSink(char* dib, const TDibFormat& format, bool interlaced)
        : writer(dib, format), height(format.height), interlaced(interlaced)
    {
    }

    void PutLine(const uint8_t* pixels) override
    {
        const int64_t y = ImageRowOfLine(lines++, height, interlaced);
        if (y >= 0 && y < height)
            writer.StoreRow(uint32_t(y), pixels);
    }

private:
    TDibRowWriter writer;
    int64_t height;
    bool interlaced;
    int64_t lines = 0;
};

TMemoryBlock DecodeImage(std::istream& in, const TGifColourTable& globalTable)
{
    uint8_t descriptor[9];
    if (!ReadBytes(in, descriptor, sizeof descriptor))
        return {};
    const uint16_t width = Uint16At(descriptor + 4);
    const uint16_t height = Uint16At(descriptor + 6);
    const uint8_t flags = descriptor[8];
    TGifColourTable localTable;
    if ((flags & ColourTablePresent) && !localTable.Read(in, flags))
        return {};
    if (width == 0 || height == 0)
        return {};

    const TGifColourTable& table = (flags & ColourTablePresent) ? localTable : globalTable;
    const TDibFormat format = DibFormatFor(width, height, table.colours);
    TMemoryBlock dib = NewDib(format, table.rgb);
    if (!dib.HasBlock())
        return dib;
    TDibLineSink sink(dib.LockBlock(), format, flags & Interlaced);
    TGifLzwDecoder(in, width, sink).Decode();
    dib.UnlockBlock();
    return dib;
}

} // namespace

TMemoryBlock DecodeGif(std::istream& in)
{
    uint8_t header[13];
    if (!ReadBytes(in, header, sizeof header) || !HasGifSignature(header))
        return {};
    const uint8_t flags = header[10];
    TGifColourTable globalTable;
    if (!(flags & ColourTablePresent) || !globalTable.Read(in, flags))
        return {};
    // Only the first image is shown; the trailer, an unknown block or the
    // end of the input before it means there is nothing to show.
    int introducer = in.get();
    for (; introducer == ExtensionIntroducer; introducer = in.get())
        SkipExtension(in);
    if (introducer != ImageIntroducer)
        return {};
    return DecodeImage(in, globalTable);
}
