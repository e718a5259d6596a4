/*
 * Builds GIF files in memory with the testgif helpers and checks what Decode makes of them. Decode
 * yields a Picture holding a bitmap with a 40-byte header, 4-byte palette entries and rows padded
 * to four bytes stored bottom row first. The tests check header fields, palette order, bit
 * packing, row order and padding. They also check interlacing, skipped extensions, local colour
 * tables, LZW streams of many shapes, and input that is cut or malformed. In those cases the
 * result must be no bytes at all, or the leading rows with the rest left 0.
 */
#include "GifTestSupport.h"

#include <gtest/gtest.h>
#include <random>

using namespace testgif;

namespace {

unsigned CodeSizeFor(unsigned colours)
{
    // The minimum LZW code size is never below 2, even for a two-colour table.
    return std::max(2u, TableBits(colours) + 1u);
}

std::string SingleImageFile(unsigned colours, const Image& image)
{
    // One image block between the header and the ";" trailer.
    return Header(colours) + ImageBlock(image) + ";";
}

Image PatternImage(unsigned width, unsigned height, unsigned colours)
{
    Image image;
    image.width = width;
    image.height = height;
    image.pixels = Pattern(width, height, colours);
    image.minimumCodeSize = CodeSizeFor(colours);
    return image;
}

// True when every bit of each stored row past its pixels is 0.
bool PaddingIsClear(const Picture& picture)
{
    // Pixels are packed from the high bit, so for width 33 at 1 bit per pixel bits 33 to 63 of the
    // 8-byte row are padding and must all be 0.
    const size_t usedBits = size_t(picture.format.width) * picture.format.bitsPerPixel;
    for (unsigned y = 0; y < picture.format.height; ++y) {
        const std::string row = picture.StoredRow(y);
        for (size_t bit = usedBits; bit < row.size() * 8; ++bit)
            if (uint8_t(row[bit / 8]) & (0x80 >> bit % 8))
                return false;
    }
    return true;
}

std::string Hex(const std::string& bytes)
{
    // Palette bytes are compared as hex so a mismatch prints readably.
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (char c : bytes) {
        hex += digits[uint8_t(c) >> 4];
        hex += digits[uint8_t(c) & 15];
    }
    return hex;
}

} // namespace

TEST(DecodeGif, ColourTableSizeChoosesDepthPaletteAndRowLayout)
{
    struct Case
    {
        unsigned tableColours;
        unsigned width;
        uint16_t bitsPerPixel;
        unsigned colours;
        unsigned bytesPerRow;
    };
    // Depth follows the table: 2 colours give 1 bit, up to 16 give 4 bits, more give 8. Rows are
    // padded to 4 bytes: 33 pixels at 1 bit need 5 bytes and are stored in 8, and 13 pixels at 4
    // bits need 7 bytes and are stored in 8.
    const Case cases[] = {
        {2, 1, 1, 2, 4},      {2, 32, 1, 2, 4},    {2, 33, 1, 2, 8},      {4, 8, 4, 16, 4},
        {4, 13, 4, 16, 8},    {8, 9, 4, 16, 8},    {16, 16, 4, 16, 8},    {32, 5, 8, 256, 8},
        {64, 32, 8, 256, 32}, {256, 1, 8, 256, 4}, {256, 30, 8, 256, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tableColours << " colours, width " << c.width);
        const Image image = PatternImage(c.width, 3, c.tableColours);
        const Picture picture = Decode(SingleImageFile(c.tableColours, image));
        ASSERT_TRUE(picture.decoded);
        // The header fields must hold: size 40, width, height 3, one plane, the depth, 0 at offset
        // 16, the image size of three padded rows, zeros at 24 and 28, and the colour count at 32
        // and 36.
        EXPECT_EQ(picture.Field32(0), 40u);
        EXPECT_EQ(picture.Field32(4), c.width);
        EXPECT_EQ(picture.Field32(8), 3u);
        EXPECT_EQ(picture.Field16(12), 1u);
        EXPECT_EQ(picture.Field16(14), c.bitsPerPixel);
        EXPECT_EQ(picture.Field32(16), 0u);
        EXPECT_EQ(picture.Field32(20), c.bytesPerRow * 3);
        EXPECT_EQ(picture.Field32(24), 0u);
        EXPECT_EQ(picture.Field32(28), 0u);
        EXPECT_EQ(picture.Field32(32), c.colours);
        EXPECT_EQ(picture.Field32(36), c.colours);
        EXPECT_EQ(picture.format.bytesPerRow, c.bytesPerRow);
        // For example, 2 colours and width 1 give 40 + 8 + 12 = 60 bytes.
        EXPECT_EQ(picture.bytes.size(), 40 + 4 * c.colours + 3 * c.bytesPerRow);

        const std::string table = ColourTable(c.tableColours);
        for (unsigned i = 0; i < c.colours; ++i) {
            const std::string entry = picture.bytes.substr(40 + 4 * i, 4);
            // Each palette entry is the table's red, green, blue triple stored as blue, green,
            // red, 0. Entries past the GIF table, such as 16 bitmap colours from a 4-colour table,
            // are all zero.
            const std::string expected =
                i < c.tableColours
                    ? std::string{table[3 * i + 2], table[3 * i + 1], table[3 * i], 0}
                    : std::string(4, '\0');
            EXPECT_EQ(Hex(entry), Hex(expected)) << "palette entry " << i;
        }
        EXPECT_EQ(picture.Pixels(), image.pixels);
        EXPECT_TRUE(PaddingIsClear(picture));
    }
}

TEST(DecodeGif, BitmapBytesAreLaidOutBottomUpWithPaddedRows)
{
    struct Case
    {
        const char* name;
        unsigned tableColours;
        Image image;
        const std::string& expectedHex;
    };
    // Little-endian header for 3 by 2 at 1 bit, image size 8 (two rows of 4 bytes) and 2 colours.
    const std::string header2 = "28000000"
                                "03000000"
                                "02000000"
                                "0100"
                                "0100"
                                "00000000"
                                "08000000"
                                "00000000"
                                "00000000"
                                "02000000"
                                "02000000";
    const std::string header16 = "28000000"
                                 "03000000"
                                 "01000000"
                                 "0100"
                                 "0400"
                                 "00000000"
                                 "04000000"
                                 "00000000"
                                 "00000000"
                                 "10000000"
                                 "10000000";
    // Rows are stored bottom first: the bottom row {0, 1, 1} packs to 0x60 and the top row {1, 0,
    // 1} to 0xA0, each padded to 4 bytes.
    const std::string twoColours = header2 + "00ff0000"
                                             "07fe0100"
                                             "60000000"
                                             "a0000000";
    // At 4 bits the pixels {1, 2, 3} pack into the nibbles 1, 2, 3 and a zero pad nibble, giving
    // 0x12 0x30. The 12 unused palette entries stay zero.
    const std::string sixteenColours = header16 +
                                       "00ff0000"
                                       "07fe0100"
                                       "0efd0200"
                                       "15fc0300" +
                                       std::string(12 * 8, '0') + "12300000";
    const Case cases[] = {
        {"two colours, one bit per pixel, left pixel in the high bit",
         2,
         {3, 2, {1, 0, 1, 0, 1, 1}, false, 0, 2},
         twoColours},
        {"four colours, four bits per pixel, left pixel in the high half",
         4,
         {3, 1, {1, 2, 3}, false, 0, 2},
         sixteenColours},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Hex(Decode(SingleImageFile(c.tableColours, c.image)).bytes), c.expectedHex);
    }
}

TEST(DecodeGif, DecodesThePublishedSampleStream)
{
    // The three by five sample of the format's documentation: black (colour
    // 0x28) at the start of the first row and the middle of the second, the
    // rest white (0xFF), in nine-bit codes of which two name the entry that
    // is being defined.
    const std::string data("\x08\x0b\x00\x51\xfc\x1b\x28\x70\xa0\xc1\x83\x01\x01\x00", 14);
    // Screen flags 0xF7 select a 256-entry global table. The image has no local table and is not
    // interlaced. The data is its code size byte, one 11-byte sub-block and the zero-length block
    // that ends the data.
    const std::string file = Screen(3, 5, 0xF7) + ColourTable(256) +
                             Extension(0xF9, std::string("\x01\0\0\0", 4)) + "," + Uint16(0) +
                             Uint16(0) + Uint16(3) + Uint16(5) + '\0' + data + ";";
    const Picture picture = Decode(file);
    ASSERT_TRUE(picture.decoded);
    const std::vector<uint8_t> expected = {0x28, 0xFF, 0xFF, 0xFF, 0x28, 0xFF, 0xFF, 0xFF,
                                           0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(picture.Pixels(), expected);
}

TEST(DecodeGif, InterlacedImagesFillEveryRowOnce)
{
    // These heights include images whose later interlace passes get no rows at all, and images
    // whose passes end on a partial group of eight rows.
    for (unsigned height : {1u, 2u, 3u, 4u, 5u, 8u, 9u, 16u, 17u, 29u}) {
        SCOPED_TRACE(testing::Message() << "height " << height);
        Image image;
        image.width = 3;
        image.height = height;
        image.pixels = NumberedRows(3, height);
        image.interlaced = true;
        const Picture picture = Decode(SingleImageFile(256, image));
        ASSERT_TRUE(picture.decoded);
        EXPECT_EQ(picture.Pixels(), image.pixels);
    }
}

TEST(DecodeGif, ExtensionsBeforeTheImageAreSkippedAndOnlyTheFirstImageIsShown)
{
    const Image first = PatternImage(5, 4, 16);
    const Image second = PatternImage(7, 2, 16);
    // The extensions include a graphic control, a comment, an application block longer than one
    // 255-byte sub-block, an empty one with label 0x01, and a raw block with unknown label 0x42
    // holding one 3-byte sub-block.
    const std::string extensions = Extension(0xF9, std::string("\x01\x00\x00\x03", 4)) +
                                   Extension(0xFE, "a comment") +
                                   Extension(0xFF, "NETSCAPE2.0" + std::string(300, 'x')) +
                                   Extension(0x01, "") + std::string("!\x42\x03xyz\x00", 7);
    const Picture picture =
        Decode(Header(16) + extensions + ImageBlock(first) + extensions + ImageBlock(second) + ";");
    ASSERT_TRUE(picture.decoded);
    // The second image, 7 by 2, is ignored; the picture has the first image's width of 5.
    EXPECT_EQ(picture.format.width, 5u);
    EXPECT_EQ(picture.Pixels(), first.pixels);
}

TEST(DecodeGif, ALocalColourTableGivesThePaletteAndDepth)
{
    struct Case
    {
        unsigned globalColours;
        unsigned localColours;
        uint16_t bitsPerPixel;
    };
    // The local table decides the depth in both directions: 256 local colours over a 2-colour
    // global table give 8 bits, and 2 over 256 give 1 bit.
    for (const Case& c : {Case{2, 256, 8}, Case{256, 2, 1}, Case{64, 8, 4}}) {
        SCOPED_TRACE(testing::Message() << c.localColours << " local colours");
        Image image = PatternImage(6, 3, c.localColours);
        image.localColours = c.localColours;
        // No trailer follows the image block, and the picture still decodes.
        const Picture picture = Decode(Header(c.globalColours) + ImageBlock(image));
        ASSERT_TRUE(picture.decoded);
        EXPECT_EQ(picture.format.bitsPerPixel, c.bitsPerPixel);
        const std::string local = ColourTable(c.localColours, 100);
        EXPECT_EQ(Hex(picture.bytes.substr(40, 4)), Hex({local[2], local[1], local[0], 0}));
        EXPECT_EQ(picture.Pixels(), image.pixels);
    }
}

TEST(DecodeGif, DecodesLzwStreamsOfEveryShape)
{
    // A fixed seed keeps the noise the same on every run.
    std::mt19937 random(9);
    auto noise = [&](size_t count, unsigned colours) {
        std::vector<uint8_t> pixels(count);
        for (uint8_t& pixel : pixels)
            pixel = uint8_t(random() % colours);
        return pixels;
    };
    struct Case
    {
        const char* name;
        unsigned colours;
        Image image;
    };
    // The image's last fields follow the case names: the code size, then the stream options (a
    // leading clear code, an end code, the clear interval), then the sub-block length. Pixel
    // counts equal width times height, for example 120 × 100 = 12000.
    const Case cases[] = {
        {"noise that fills the table at twelve bits and keeps going",
         256,
         {120, 100, noise(12000, 256)}},
        {"noise with a clear code every 300 codes",
         256,
         {120, 100, noise(12000, 256), false, 0, 8, {true, true, 300}}},
        {"two colours widening from three-bit codes to twelve",
         2,
         {200, 100, noise(20000, 2), false, 0, 2}},
        {"long runs of one colour", 16, {500, 40, std::vector<uint8_t>(20000, 9), false, 0, 4}},
        {"no clear code before the first code",
         16,
         {9, 7, noise(63, 16), false, 0, 4, {false, true, 0}}},
        {"no end code", 16, {9, 7, noise(63, 16), false, 0, 4, {true, false, 0}}},
        {"one-byte sub-blocks", 16, {9, 7, noise(63, 16), false, 0, 4, {}, 1}},
        {"a wider minimum code size than the colours need", 4, {9, 7, noise(63, 4), false, 0, 9}},
        {"a row 65535 pixels wide", 256, {65535, 2, std::vector<uint8_t>(131070, 200)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Picture picture = Decode(SingleImageFile(c.colours, c.image));
        ASSERT_TRUE(picture.decoded);
        EXPECT_EQ(picture.Pixels(), c.image.pixels);
    }
}

TEST(DecodeGif, PixelValuesAreReducedModuloTheColourCount)
{
    struct Case
    {
        unsigned tableColours;
        unsigned codeSize;
        std::vector<uint8_t> pixels;
        std::vector<uint8_t> stored;
    };
    // Values are reduced modulo the bitmap's colour count, not the GIF table's. A 4-colour table
    // is stored as a 16-colour bitmap, so 17 becomes 1 and 31 becomes 15. Code size 5 lets the
    // stream carry values up to 31.
    const Case cases[] = {
        {2, 2, {0, 1, 2, 3}, {0, 1, 0, 1}},
        {4, 5, {3, 4, 17, 31}, {3, 4, 1, 15}},
    };
    for (const Case& c : cases) {
        const Image image{unsigned(c.pixels.size()), 1, c.pixels, false, 0, c.codeSize};
        EXPECT_EQ(Decode(SingleImageFile(c.tableColours, image)).Pixels(), c.stored);
    }
}

TEST(DecodeGif, MalformedFilesGiveNoPictureOrTheRowsDecodedSoFar)
{
    Image image;
    image.width = 8;
    image.height = 4;
    image.pixels = NumberedRows(8, 4);
    const std::string header = Header(16);
    const std::string block = ImageBlock(image);
    // The first 10 bytes of the block, from the "," separator to the end of the descriptor, with
    // no image data.
    const std::string descriptor = block.substr(0, 10);
    auto withData = [&](const std::string& data) { return header + descriptor + data; };
    // A 256-colour file whose descriptor claims the given size but carries only three pixels, so
    // only the size checks can reject it.
    auto sized = [&](unsigned width, unsigned height) {
        return Header(256) + "," + Uint16(0) + Uint16(0) + Uint16(width) + Uint16(height) + '\0' +
               ImageData(8, {1, 2, 3});
    };
    const std::vector<uint8_t> twoRows(image.pixels.begin(), image.pixels.begin() + 16);
    const std::vector<uint8_t> sixRows = NumberedRows(8, 6);

    struct Case
    {
        const char* name;
        std::string file;
        int rows; // -1: no picture; otherwise the top rows decoded, the others 0
    };
    // Header sizes: 6 signature bytes and 7 screen bytes make 13, followed by a 48-byte table for
    // 16 colours. Flags 0x03 lack the global-table bit, and 0x87 announces a local table longer
    // than the one given. A "z" version letter decodes all 4 rows. Once the descriptor is read,
    // bad or missing data still gives a picture, with 0 rows decoded.
    const Case cases[] = {
        {"empty input", "", -1},
        {"header cut short", header.substr(0, 12), -1},
        {"other signature", "GIT" + header.substr(3) + block, -1},
        {"version without digits", "GIF8a" + header.substr(5) + block, -1},
        {"version letter below A", "GIF89@" + header.substr(6) + block, -1},
        {"version letter above z", "GIF89{" + header.substr(6) + block, -1},
        {"version letter z", "GIF89z" + header.substr(6) + block, 4},
        {"no global colour table", Screen(8, 4, 0x03) + ColourTable(16) + block, -1},
        {"global colour table cut short", header.substr(0, 13 + 20), -1},
        {"trailer before the image", header + ";" + block, -1},
        {"unknown block", header + "\x2d" + block, -1},
        {"input ends after an extension", header + Extension(0xFE, "x"), -1},
        {"extension runs to the end of the input",
         header + "!\xfe" + std::string(40, '\xff') + block, -1},
        {"image descriptor cut short", header + descriptor.substr(0, 7), -1},
        {"local colour table cut short",
         header + "," + Uint16(0) + Uint16(0) + Uint16(8) + Uint16(4) + "\x87" + ColourTable(100),
         -1},
        {"zero width", sized(0, 4), -1},
        {"zero height", sized(8, 0), -1},
        {"65535 by 65535 pixels", sized(65535, 65535), -1},
        {"16384 by 16384 pixels", sized(16384, 16384), -1},
        {"image data missing", header + descriptor, 0},
        {"minimum code size 1", withData("\x01" + block.substr(11)), 0},
        {"minimum code size 10", withData("\x0a" + block.substr(11)), 0},
        {"no data sub-blocks", withData(std::string("\x08\x00", 2)), 0},
        {"data ends after two rows", withData(ImageData(8, twoRows, {true, false, 0})), 2},
        {"end code after two rows", withData(ImageData(8, twoRows) + ImageData(8, twoRows)), 2},
        {"sub-block longer than the input", header + block.substr(0, block.size() - 3), 3},
        {"more pixels than the image holds", withData(ImageData(8, sixRows)), 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Picture picture = Decode(c.file);
        if (c.rows < 0) {
            // A rejected file gives no bytes at all, not even a header.
            EXPECT_TRUE(picture.bytes.empty());
            continue;
        }
        ASSERT_TRUE(picture.decoded);
        // The top c.rows rows come from the image; every later pixel must be 0.
        std::vector<uint8_t> expected(image.pixels.begin(), image.pixels.begin() + 8 * c.rows);
        expected.resize(image.pixels.size(), 0);
        EXPECT_EQ(picture.Pixels(), expected);
    }
}

TEST(DecodeGif, DamagedCodesAreReadSafely)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<unsigned, unsigned>> codes; // code, width
        std::vector<uint8_t> pixels;
    };
    // Codes are given with their widths; at code size 8, 0x100 is the clear code and 0x101 the end
    // code. In the last case the code 6 after the end code is never read, so one pixel results.
    const Case cases[] = {
        {"an undefined code after a clear code is colour 0",
         {{0x100, 9}, {0x150, 9}, {0x7, 9}, {0x101, 9}},
         {0, 7}},
        {"a code past the next free one repeats the previous string",
         {{0x100, 9}, {5, 9}, {0x1FF, 9}, {0x102, 9}, {0x101, 9}},
         {5, 5, 5, 5, 5}},
        {"repeated clear codes", {{0x100, 9}, {0x100, 9}, {0x100, 9}, {9, 9}, {0x101, 9}}, {9}},
        {"an end code right after a clear code",
         {{0x100, 9}, {4, 9}, {0x100, 9}, {0x101, 9}, {6, 9}},
         {4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The image is one row as wide as the expected pixels, with code size 8, and its codes are
        // packed and split into sub-blocks.
        const std::string file = Header(256) + "," + Uint16(0) + Uint16(0) +
                                 Uint16(unsigned(c.pixels.size())) + Uint16(1) + '\0' + "\x08" +
                                 SubBlocks(PackCodes(c.codes));
        EXPECT_EQ(Decode(file).Pixels(), c.pixels);
    }
}

TEST(DecodeGif, AFileCutAnywhereGivesNoPictureOrItsLeadingRows)
{
    std::mt19937 random(4);
    Image image;
    image.width = 16;
    image.height = 8;
    // Pixel values run from 1 to 255, so a 0 in the output can only be an undecoded pixel.
    for (int i = 0; i < 16 * 8; ++i)
        image.pixels.push_back(uint8_t(random() % 255 + 1));
    const std::string header = Header(256);
    const std::string file = header + ImageBlock(image);
    // A picture exists exactly when the cut keeps the header and the 10-byte image descriptor.
    const size_t dataStart = header.size() + 10;
    for (size_t length = 0; length <= file.size(); ++length) {
        SCOPED_TRACE(testing::Message() << "cut at " << length);
        const Picture picture = Decode(file.substr(0, length));
        ASSERT_EQ(picture.decoded, length >= dataStart);
        if (!picture.decoded)
            continue;
        const std::vector<uint8_t> pixels = picture.Pixels();
        size_t decoded = 0;
        while (decoded < pixels.size() && pixels[decoded] == image.pixels[decoded])
            ++decoded;
        // The correctly decoded prefix must end on a row boundary of 16 pixels, and everything
        // after it must be 0.
        EXPECT_EQ(decoded % 16, 0u);
        EXPECT_EQ(std::count(pixels.begin() + decoded, pixels.end(), 0),
                  pixels.end() - pixels.begin() - decoded);
    }
}
