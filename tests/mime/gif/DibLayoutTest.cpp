/*
 * Checks the bitmap layout helpers: a bitmap made by NewDib reads back through ReadDibFormat with
 * the same format, spoiling single header bytes or the length makes reading fail, and NewDib
 * allocates nothing for bitmaps past its size limit.
 */
#include "mime/gif/DibLayout.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

// A 3 by 2 four-bit bitmap as NewDib makes it, copied so it can be spoilt.
std::string SmallDib()
{
    const uint8_t rgb[3 * 256] = {};
    // Width 3, height 2, 16 colours: 4 bits per pixel, so a row needs 12 bits and is padded to 4
    // bytes.
    TMemoryBlock dib = NewDib(DibFormatFor(3, 2, 16), rgb);
    dib.LockBlock();
    return std::string(dib.Base(), dib.Size());
}

bool ReadsAsDib(std::string bytes, TDibFormat& format)
{
    // The view spans the by-value copy, which lives until ReadDibFormat returns.
    TMemoryBlock view = TMemoryBlock::MakeView(bytes.data(), bytes.size());
    return ReadDibFormat(view, format);
}

} // namespace

TEST(DibLayout, TheFormatReadBackIsTheOneWritten)
{
    TDibFormat format;
    ASSERT_TRUE(ReadsAsDib(SmallDib(), format));
    EXPECT_EQ(format.width, 3u);
    EXPECT_EQ(format.height, 2u);
    EXPECT_EQ(format.bitsPerPixel, 4u);
    // Colours read back as 16, as asked for, even though the palette passed in was all zeros.
    EXPECT_EQ(format.colours, 16u);
    EXPECT_EQ(format.bytesPerRow, 4u);
    EXPECT_EQ(format.BlockSize(), SmallDib().size());
}

// Offsets are into the 40-byte header: 0 header size, 4 width, 8 height, 12 planes, 14 bits per
// pixel, 32 colours. Setting b[10] to 1 raises the height from 2 to 65538 rows, more than the
// bytes present. Setting b[32] to 17 asks for more colours than 4 bits can index.
TEST(DibLayout, BlocksThatHoldNoSuchBitmapAreNotRead)
{
    struct Case
    {
        const char* name;
        std::function<void(std::string&)> spoil;
    };
    const Case cases[] = {
        {"shorter than a header", [](std::string& b) { b.resize(39); }},
        {"other header size", [](std::string& b) { b[0] = 12; }},
        {"two planes", [](std::string& b) { b[12] = 2; }},
        {"24 bits per pixel", [](std::string& b) { b[14] = 24; }},
        {"no colours", [](std::string& b) { b[32] = 0; }},
        {"more colours than the depth allows", [](std::string& b) { b[32] = 17; }},
        {"too short for its pixels", [](std::string& b) { b.pop_back(); }},
        {"more rows than the block holds", [](std::string& b) { b[10] = 1; }},
        {"rows of 4 GB",
         [](std::string& b) {
             // Width 0xFFFFFFFF at 8 bits per pixel makes one row about 4 GB.
             b.replace(4, 4, "\xff\xff\xff\xff");
             b[14] = 8;
         }},
    };
    for (const Case& c : cases) {
        std::string bytes = SmallDib();
        c.spoil(bytes);
        TDibFormat format;
        EXPECT_FALSE(ReadsAsDib(bytes, format)) << c.name;
    }
}

// At 256 colours, 65535 by 65535 needs 65536 bytes per row, about 4 GB in all. At 2 colours a row
// is 8192 bytes, about 537 MB, which is still refused. 65535 by 64 at 8 bits is 4194304 bytes and
// is allocated.
TEST(DibLayout, BitmapsPastTheSizeLimitAreRefusedUnallocated)
{
    const uint8_t rgb[3 * 256] = {};
    EXPECT_FALSE(NewDib(DibFormatFor(65535, 65535, 256), rgb).HasBlock());
    EXPECT_FALSE(NewDib(DibFormatFor(65535, 65535, 2), rgb).HasBlock());
    EXPECT_TRUE(NewDib(DibFormatFor(65535, 64, 256), rgb).HasBlock());
}
