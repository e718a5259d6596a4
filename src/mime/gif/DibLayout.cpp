/*
 * Builds and reads the bitmap layout described in DibLayout.h. DibFormatFor chooses the bit depth
 * and the row size, NewDib allocates a block and writes the header and palette, TDibRowWriter
 * fills the pixel rows of a locked block, and ReadDibFormat checks a block and recovers its
 * format. Every multi-byte field goes through the little-endian Put and Get helpers, so the layout
 * does not depend on the host's byte order.
 */
#include "mime/gif/DibLayout.h"

namespace {

void PutUint16(char* at, uint16_t value)
{
    at[0] = char(value & 0xFF);
    at[1] = char(value >> 8);
}

void PutUint32(char* at, uint32_t value)
{
    PutUint16(at, uint16_t(value & 0xFFFF));
    PutUint16(at + 2, uint16_t(value >> 16));
}

uint32_t GetUint16(const char* at)
{
    // Each char is cast to uint8_t first so that a byte with its high bit set is not
    // sign-extended.
    return uint32_t(uint8_t(at[0])) | uint32_t(uint8_t(at[1])) << 8;
}

uint32_t GetUint32(const char* at)
{
    return GetUint16(at) | GetUint16(at + 2) << 16;
}

// Row bytes for a width, rounded up to whole 32-bit words.
uint64_t RowBytes(uint32_t width, uint16_t bitsPerPixel)
{
    // Example: width 10 at 4 bits is 40 bits; (40 + 31) / 32 = 2 words, so 8 bytes. The 64-bit
    // product cannot overflow for any 32-bit width.
    return (uint64_t(width) * bitsPerPixel + 31) / 32 * 4;
}

void WriteHeader(char* dib, const TDibFormat& format)
{
    // Written in the standard 40-byte header order: size, width, height, one plane, bit count,
    // image size at offset 20, and the colour count at both 32 and 36.
    PutUint32(dib, DibHeaderSize);
    PutUint32(dib + 4, format.width);
    PutUint32(dib + 8, format.height);
    PutUint16(dib + 12, 1);
    PutUint16(dib + 14, format.bitsPerPixel);
    PutUint32(dib + 20, uint32_t(format.ImageSize()));
    PutUint32(dib + 32, format.colours);
    PutUint32(dib + 36, format.colours);
}

void WritePalette(char* dib, uint32_t colours, const uint8_t* rgb)
{
    char* entry = dib + DibHeaderSize;
    // Reads one red-green-blue triplet per colour and stores it as blue, green, red, leaving the
    // fourth byte as the block holds it; rgb must hold colours triplets (256 at 8 bits).
    for (uint32_t i = 0; i < colours; ++i, entry += 4, rgb += 3) {
        entry[0] = char(rgb[2]);
        entry[1] = char(rgb[1]);
        entry[2] = char(rgb[0]);
    }
}

} // namespace

TDibFormat DibFormatFor(uint16_t width, uint16_t height, unsigned tableColours)
{
    TDibFormat format;
    format.width = width;
    format.height = height;
    // Example: a table of 4 colours falls into the 16-colour case, giving 4 bits per pixel and a
    // 16-entry palette whose extra entries come from rgb past the table.
    if (tableColours <= 2) {
        format.bitsPerPixel = 1;
        format.colours = 2;
    } else if (tableColours <= 16) {
        format.bitsPerPixel = 4;
        format.colours = 16;
    } else {
        format.bitsPerPixel = 8;
        format.colours = 256;
    }
    format.bytesPerRow = uint32_t(RowBytes(width, format.bitsPerPixel));
    return format;
}

TMemoryBlock NewDib(const TDibFormat& format, const uint8_t* rgb)
{
    TMemoryBlock dib;
    // The size is checked in 64 bits before the cast to size_t, so it cannot be truncated. 65535 x
    // 65535 at 8 bits has 65536-byte rows, about 4 GB in all, and is refused.
    if (format.BlockSize() > MaxDibBytes || !dib.AllocBlock(size_t(format.BlockSize())))
        return dib;
    char* base = dib.LockBlock();
    WriteHeader(base, format);
    WritePalette(base, format.colours, rgb);
    dib.UnlockBlock();
    return dib;
}

bool ReadDibFormat(const TMemoryBlock& dib, TDibFormat& format)
{
    const char* base = dib.Base();
    // The header size and the single plane are checked before any other field is trusted.
    if (!base || dib.Size() < DibHeaderSize || GetUint32(base) != DibHeaderSize ||
        GetUint16(base + 12) != 1)
        return false;
    format.width = GetUint32(base + 4);
    format.height = GetUint32(base + 8);
    format.bitsPerPixel = uint16_t(GetUint16(base + 14));
    if (format.bitsPerPixel != 1 && format.bitsPerPixel != 4 && format.bitsPerPixel != 8)
        return false;
    format.colours = GetUint32(base + 32);
    // The palette must fit the depth: at 4 bits, 1 to 16 entries.
    if (format.colours == 0 || format.colours > (1u << format.bitsPerPixel))
        return false;
    const uint64_t rowBytes = RowBytes(format.width, format.bitsPerPixel);
    // A row wider than 32 bits cannot be stored in bytesPerRow, so it is refused rather than
    // truncated.
    if (rowBytes > UINT32_MAX)
        return false;
    format.bytesPerRow = uint32_t(rowBytes);
    // The header, palette and every row must fit in the block, compared in 64 bits.
    return format.BlockSize() <= dib.Size();
}

TDibRowWriter::TDibRowWriter(char* dib, const TDibFormat& format)
    : pixelArea(reinterpret_cast<uint8_t*>(dib) + format.PixelOffset()), format(format)
{
}

void TDibRowWriter::StoreRow(uint32_t y, const uint8_t* pixels)
{
    if (y >= format.height)
        return;
    // Rows are stored bottom-up: with height 3, image row 0 lands at offset 2 * bytesPerRow.
    uint8_t* row = pixelArea + size_t(format.height - 1 - y) * format.bytesPerRow;
    const uint32_t width = format.width;
    switch (format.bitsPerPixel) {
    case 8:
        // Taking % colours keeps each index inside the palette: with 16 colours, a value of 20
        // stores 4.
        for (uint32_t x = 0; x < width; ++x)
            row[x] = uint8_t(pixels[x] % format.colours);
        break;
    case 4:
        // The left pixel of each pair takes the high half of the byte.
        for (uint32_t x = 0; x < width; ++x) {
            const uint8_t value = uint8_t(pixels[x] % format.colours);
            uint8_t& byte = row[x / 2];
            // An even x overwrites the whole byte and clears its low half; the odd x after it
            // fills the low half. Pixels 3 and 5 give 0x35.
            byte = x % 2 ? uint8_t((byte & 0xF0) | value) : uint8_t(value << 4);
        }
        break;
    default:
        // Eight pixels per byte, the leftmost in the highest bit.
        for (uint32_t x = 0; x < width; ++x) {
            const uint8_t bit = uint8_t(0x80 >> (x % 8));
            uint8_t& byte = row[x / 8];
            // Each byte is cleared at the first of its eight pixels before bits are ORed in, so no
            // old bits stay in any byte the row writes.
            if (x % 8 == 0)
                byte = 0;
            if (pixels[x] % format.colours)
                byte |= bit;
        }
        break;
    }
}
