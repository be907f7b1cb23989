// The engine's own image decoders (TGA, BMP, PCX) on real files written by
// ImageMagick at test time, compared pixel for pixel with ImageMagick's own
// reading of the same files, plus the rejection of damaged and lying files.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "render/CTGALoader.h"
#include "image/DecodedImage.h"
#include "image/FileBytes.h"
#include "image/TgaDecoder.h"
#include "render/bmp.h"
#include "render/pcx.h"

namespace {

using Bytes = std::vector<uint8_t>;

// ---------------------------------------------------------------- helpers

std::string shellQuote(const std::string& text) {
    std::string out = "'";
    // Each character is copied except a single quote, which becomes '\'' (close the quote, an
    // escaped quote, reopen), so the whole text reaches the shell as one literal word; for example
    // it's becomes 'it'\''s'.
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

bool runCommand(const std::string& command, Bytes* output = nullptr) {
    // Standard error is sent to /dev/null so that ImageMagick's warnings never mix with the pixel
    // bytes read from standard output.
    std::FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe) return false;
    // The loop reads until fread returns 0. The pipe is drained even when no output is wanted, so
    // the command is not left blocked on a full pipe before pclose waits for it.
    uint8_t chunk[65536];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0)
        if (output) output->insert(output->end(), chunk, chunk + got);
    // pclose gives the command's wait status (or -1), so true means only a normal exit with status
    // 0.
    return pclose(pipe) == 0;
}

Bytes readFile(const std::string& path) {
    Bytes bytes;
    // The largest size_t is passed as the limit, so test files of any size are read whole; callers
    // check the size they got themselves, as haveConvert and the ASSERT_GT lines do.
    readFileBytes(path, bytes, SIZE_MAX);
    return bytes;
}

void writeFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    // write takes a signed stream size, so the vector's size is cast; the bytes go out exactly as
    // given, with no text-mode translation.
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void put16(Bytes& b, size_t at, unsigned v) {
    // Little-endian, overwriting two bytes already present: b must hold at least at + 2 bytes. For
    // example put16(h, 8, 10) stores 0x0A, 0x00.
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}

void put32(Bytes& b, size_t at, uint32_t v) {
    // Little-endian over four existing bytes, lowest byte first; the caller sizes b beforehand.
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

uint32_t get32(const Bytes& b, size_t at) {
    // The top byte is widened to uint32_t before the shift by 24, because a uint8_t promotes to
    // int and a byte of 0x80 or more shifted that far would not fit in a signed int. Bytes 36 00
    // 00 00 give 54.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

// A scratch directory for one test, removed with everything in it.
class ImageFiles : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/marten-decoders-XXXXXX";
        // mkdtemp replaces the XXXXXX in place. If it fails, the assertion ends SetUp and dir
        // stays empty, which TearDown checks.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        // The directory and everything the test wrote in it are removed through the shell with the
        // path quoted; nothing is run when SetUp never set dir.
        if (!dir.empty()) runCommand("rm -rf " + shellQuote(dir));
    }

    std::string path(const std::string& name) const { return dir + "/" + name; }

    // True when ImageMagick's convert really works here (not only a stand-in).
    bool haveConvert() {
        const std::string probe = path("probe.tga");
        // Both the exit status and the content count: the probe must be longer than the 18-byte
        // TGA header, so a convert that exits 0 without writing a real picture is treated as
        // missing.
        return runCommand("convert -size 2x2 xc:red TGA:" + shellQuote(probe)) && readFile(probe).size() > 18;
    }

    // Writes a picture with ImageMagick: `args` go between the source picture
    // and the output "FORMAT:name".
    std::string make(const std::string& source, const std::string& args, const std::string& output) {
        // The output is split at its first colon: "BMP3:b1.bmp" keeps "BMP3:" as ImageMagick's
        // format selector and turns "b1.bmp" into a file in the scratch directory.
        const size_t colon = output.find(':');
        const std::string file = path(output.substr(colon + 1));
        const std::string command =
            "convert " + source + " " + args + " " + output.substr(0, colon + 1) + shellQuote(file);
        // A failed command is only an EXPECT: the test goes on, and the path is returned whether
        // or not a file was written.
        EXPECT_TRUE(runCommand(command)) << command;
        return file;
    }

    // ImageMagick's own decode of a file: 8-bit samples, `rgb` or `rgba`.
    Bytes reference(const std::string& file, const std::string& layout, const std::string& extra = "") {
        Bytes pixels;
        // Writing to "-" sends raw samples to standard output: -depth 8 gives one byte per sample,
        // rows come top row first with no padding, and `extra` (such as -auto-orient) is applied
        // after the file is read, before the samples are written.
        const std::string command = "convert " + shellQuote(file) + " " + extra + " -depth 8 " + layout + ":-";
        EXPECT_TRUE(runCommand(command, &pixels)) << command;
        return pixels;
    }

    // Empty until SetUp has made the directory.
    std::string dir;
};

// The real-file tests cannot pass without ImageMagick: say so and fail.
#define REQUIRE_CONVERT()                                                                         \
    do {                                                                                          \
        ASSERT_TRUE(haveConvert()) << "ImageMagick's convert is missing (scripts/deps.sh installs it)"; \
    } while (0)

// A 37 x 21 crop of ImageMagick's built-in rose: an odd width, so every BMP
// depth needs row padding, and a picture that is not symmetric.
const char* const kRose = "rose: -crop 37x21+5+5 +repage";
// The same with a left-to-right alpha ramp.
const char* const kRoseAlpha = "rose: -crop 37x21+5+5 +repage -alpha set -channel A -fx i/w +channel";

enum class Decoder { TGA, BMP, PCX };

// Each decoder gets the bytes, their count and a name, which the decoders put into their error
// messages.
DecodedImage decodeWith(Decoder decoder, const Bytes& bytes, const std::string& name) {
    switch (decoder) {
    case Decoder::TGA:
        return decodeTGA(bytes.data(), bytes.size(), name);
    case Decoder::BMP:
        return decodeBMP(bytes.data(), bytes.size(), name);
    // Every value that is neither TGA nor BMP lands here, so PCX is the fallback.
    default:
        return decodePCX(bytes.data(), bytes.size(), name);
    }
}

// ------------------------------------------------- real files, pixel for pixel

struct RealCase {
    // Shown by SCOPED_TRACE when a case fails.
    const char* label;
    // ImageMagick's input: the cropped built-in rose, with or without alpha.
    const char* source;
    // Options placed between the source and the output; they decide depth, palette and
    // compression.
    const char* args;
    // "FORMAT:file" as make expects it, such as "BMP2:o8.bmp" for an OS/2 bitmap.
    const char* output;
    Decoder decoder;
    // Only the 32-bit TGA cases decode to four channels; the 32-bit BMP, alpha ramp and all, is
    // expected as three.
    int channels;
    // False only for the TGA written with a top-left origin.
    bool bottomRowFirst;
    // ImageMagick keeps a TGA's rows as stored and only notes the orientation;
    // -auto-orient turns them upright.
    const char* referenceArgs;
    // ImageMagick takes a set bit of a 1-bit PCX as palette entry 0; the
    // format (and SDL_image, and this engine) take it as entry 1.
    bool invertReference;
    // Bits per pixel the file must have: ImageMagick picks depths by itself.
    int fileBits;
};

// Bits per pixel a TGA, BMP or PCX file declares (0 when it is too short).
int declaredBits(Decoder decoder, const Bytes& b) {
    switch (decoder) {
    case Decoder::TGA:
        // Byte 16 of the 18-byte TGA header is the pixel depth.
        return b.size() > 16 ? b[16] : 0;
    case Decoder::BMP:
        if (b.size() < 30) return 0;
        // The header size at byte 14 picks the layout: 12 is the OS/2 core header, whose bit count
        // is at byte 24; any other size is read as the 40-byte header, with the bit count at byte
        // 28.
        return get32(b, 14) == 12 ? (b[24] | (b[25] << 8)) : (b[28] | (b[29] << 8));
    default:
        // PCX gives bits per plane at byte 3 and planes at byte 65; their product is the depth,
        // for example 8 × 3 = 24 for true colour and 1 × 1 for monochrome.
        return b.size() > 65 ? b[3] * b[65] : 0;
    }
}

// Each row writes one file and checks one decoder against ImageMagick. The 2- and 5-pixel crops
// give 24-bit rows of 6 and 15 bytes, padded to 8 and 16; the 37-pixel rose gives 111, padded to
// 112.
const RealCase kRealCases[] = {
    {"tga 24 raw", kRose, "-type TrueColor", "TGA:t24.tga", Decoder::TGA, 3, true, "-auto-orient", false, 24},
    {"tga 24 rle", kRose, "-type TrueColor -compress RLE", "TGA:t24r.tga", Decoder::TGA, 3, true, "-auto-orient",
     false, 24},
    {"tga 32 raw", kRoseAlpha, "", "TGA:t32.tga", Decoder::TGA, 4, true, "-auto-orient", false, 32},
    {"tga 32 rle", kRoseAlpha, "-compress RLE", "TGA:t32r.tga", Decoder::TGA, 4, true, "-auto-orient", false, 32},
    {"tga top-left origin", kRose, "-type TrueColor -orient TopLeft", "TGA:ttl.tga", Decoder::TGA, 3, false,
     "-auto-orient", false, 24},
    {"bmp 1", kRose, "-monochrome", "BMP3:b1.bmp", Decoder::BMP, 3, true, "", false, 1},
    {"bmp 4", kRose, "-colors 12 -type Palette -compress None", "BMP3:b4.bmp", Decoder::BMP, 3, true, "", false, 4},
    {"bmp 8", kRose, "-colors 200 -type Palette -compress None", "BMP3:b8.bmp", Decoder::BMP, 3, true, "", false, 8},
    {"bmp 24", kRose, "-type TrueColor", "BMP3:b24.bmp", Decoder::BMP, 3, true, "", false, 24},
    {"bmp 24 width 2", "rose: -crop 2x5+30+20 +repage", "-type TrueColor", "BMP3:b24w2.bmp", Decoder::BMP, 3, true,
     "", false, 24},
    {"bmp 24 width 5", "rose: -crop 5x4+30+20 +repage", "-type TrueColor", "BMP3:b24w5.bmp", Decoder::BMP, 3, true,
     "", false, 24},
    {"bmp 32", kRoseAlpha, "-define bmp3:alpha=true", "BMP3:b32.bmp", Decoder::BMP, 3, true, "", false, 32},
    {"bmp rle8", kRose, "-colors 200 -type Palette -compress RLE", "BMP3:r8.bmp", Decoder::BMP, 3, true, "", false, 8},
    {"bmp os/2 1", kRose, "-monochrome", "BMP2:o1.bmp", Decoder::BMP, 3, true, "", false, 1},
    {"bmp os/2 8", kRose, "-colors 200 -type Palette", "BMP2:o8.bmp", Decoder::BMP, 3, true, "", false, 8},
    {"bmp os/2 24", kRose, "-type TrueColor", "BMP2:o24.bmp", Decoder::BMP, 3, true, "", false, 24},
    {"pcx 1", kRose, "-dither None -remap pattern:gray50", "PCX:p1.pcx", Decoder::PCX, 3, true, "", true, 1},
    {"pcx 8", kRose, "-colors 200 -type Palette", "PCX:p8.pcx", Decoder::PCX, 3, true, "", false, 8},
    {"pcx 24", kRose, "-type TrueColor", "PCX:p24.pcx", Decoder::PCX, 3, true, "", false, 24},
};

TEST_F(ImageFiles, DecodesRealFilesLikeImageMagick) {
    REQUIRE_CONVERT();
    for (const RealCase& c : kRealCases) {
        SCOPED_TRACE(c.label);
        const std::string file = make(c.source, c.args, c.output);
        const Bytes bytes = readFile(file);
        // The depth is checked first, so a change in ImageMagick's choice of depth fails with its
        // own message rather than as a pixel mismatch further on.
        ASSERT_EQ(declaredBits(c.decoder, bytes), c.fileBits) << "ImageMagick wrote another kind of file";
        const DecodedImage image = decodeWith(c.decoder, bytes, file);
        ASSERT_TRUE(image.error.empty()) << image.error;
        Bytes expected = reference(file, c.channels == 4 ? "rgba" : "rgb", c.referenceArgs);
        // With black and white as the two entries, 255 − v turns each white sample black and each
        // black one white, which is the same as reading every bit the other way round.
        if (c.invertReference)
            for (uint8_t& v : expected) v = static_cast<uint8_t>(255 - v);
        EXPECT_EQ(image.channels, c.channels);
        EXPECT_EQ(image.bottomRowFirst, c.bottomRowFirst);
        // A size mismatch is fatal, because comparing buffers of different lengths would say
        // nothing about which pixels differ; being an ASSERT inside the loop, it also stops the
        // cases after it.
        ASSERT_EQ(expected.size(), static_cast<size_t>(image.width) * image.height * image.channels);
        // Both sides are compared top row first, whatever row order the decoder reports.
        EXPECT_TRUE(topRowFirstPixels(image) == expected) << "pixels differ from ImageMagick's decode";
    }
}

// A file with a 5-byte image ID decodes exactly like the same file without.
TEST_F(ImageFiles, TgaImageIdIsSkipped) {
    REQUIRE_CONVERT();
    for (const char* args : {"-type TrueColor", "-type TrueColor -compress RLE"}) {
        SCOPED_TRACE(args);
        const Bytes plain = readFile(make(kRose, args, "TGA:id.tga"));
        ASSERT_GT(plain.size(), 18u);
        // Byte 0 is the ID length; it must be 0 here, so the first 18 bytes are the whole header
        // and the pixel data starts right after them.
        ASSERT_EQ(plain[0], 0);
        Bytes withId(plain.begin(), plain.begin() + 18);
        // The copied header now claims a 5-byte ID, and the five bytes go between the header and
        // the untouched pixel data, RLE or raw.
        withId[0] = 5;
        withId.insert(withId.end(), {'h', 'e', 'l', 'l', 'o'});
        withId.insert(withId.end(), plain.begin() + 18, plain.end());
        const DecodedImage a = decodeTGA(plain.data(), plain.size(), "a");
        const DecodedImage b = decodeTGA(withId.data(), withId.size(), "b");
        ASSERT_TRUE(b.error.empty()) << b.error;
        // Only the pixels are compared; the two files differ in their names and header.
        EXPECT_EQ(a.pixels, b.pixels);
    }
}

// A top-down bitmap (negative height) gives the same bottom-row-first texels.
TEST_F(ImageFiles, BmpTopDownMatchesBottomUp) {
    REQUIRE_CONVERT();
    const Bytes bottomUp = readFile(make(kRose, "-type TrueColor", "BMP3:bu.bmp"));
    ASSERT_GT(bottomUp.size(), 54u);
    // The pixel data offset is at byte 10, the width at 18 and the height at 22, in the 14-byte
    // file header and the 40-byte info header that follows it.
    const uint32_t offset = get32(bottomUp, 10);
    const int width = static_cast<int>(get32(bottomUp, 18));
    const int height = static_cast<int>(get32(bottomUp, 22));
    // 24-bit rows are padded to a multiple of 4 bytes: 37 pixels take 111 bytes, stored in 112.
    const size_t stride = (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
    Bytes topDown = bottomUp;
    // A negative height marks the rows as stored top row first.
    put32(topDown, 22, static_cast<uint32_t>(-height));
    for (int r = 0; r < height; ++r)
        std::memcpy(&topDown[offset + r * stride], &bottomUp[offset + (height - 1 - r) * stride], stride);
    const DecodedImage a = decodeBMP(bottomUp.data(), bottomUp.size(), "a");
    const DecodedImage b = decodeBMP(topDown.data(), topDown.size(), "b");
    ASSERT_TRUE(b.error.empty()) << b.error;
    // The decoder reports the height as positive and, by the next check, turns the rows back into
    // bottom-row-first order.
    EXPECT_EQ(b.height, height);
    EXPECT_EQ(a.pixels, b.pixels);
}

// ----------------------------------------------------- hand-made fixtures

// A BMP with the given header size, depth, compression and palette.
Bytes makeBmp(int width, int height, int bitCount, uint32_t compression, const std::vector<uint32_t>& paletteBgr,
              const Bytes& pixels) {
    // 54 bytes: the 14-byte file header and the 40-byte info header, all zero until set below.
    Bytes b(54, 0);
    b[0] = 'B';
    b[1] = 'M';
    // An info header size of 40 selects the Windows layout rather than the 12-byte OS/2 one.
    put32(b, 14, 40);
    put32(b, 18, static_cast<uint32_t>(width));
    put32(b, 22, static_cast<uint32_t>(height));
    put16(b, 26, 1);
    put16(b, 28, static_cast<unsigned>(bitCount));
    put32(b, 30, compression);
    // The number of colours used is the palette's entry count; 0 for an empty palette.
    put32(b, 46, static_cast<uint32_t>(paletteBgr.size()));
    for (uint32_t entry : paletteBgr) {
        // Entries are written B, G, R, 0, lowest byte first, so a value written as 0xRRGGBB comes
        // out as red, green and blue: 0xff0000 is stored as 00 00 ff 00, which is red.
        b.push_back(static_cast<uint8_t>(entry));
        b.push_back(static_cast<uint8_t>(entry >> 8));
        b.push_back(static_cast<uint8_t>(entry >> 16));
        b.push_back(0);
    }
    // The pixel offset is known only once the palette is in: 54 + 4 bytes per entry, for example
    // 66 for three colours.
    put32(b, 10, static_cast<uint32_t>(b.size()));
    b.insert(b.end(), pixels.begin(), pixels.end());
    // The file size at byte 2 and the image size at byte 34 are set after the pixels are appended.
    // The height goes in as given, so a positive value means bottom row first.
    put32(b, 2, static_cast<uint32_t>(b.size()));
    put32(b, 34, static_cast<uint32_t>(pixels.size()));
    return b;
}

std::vector<uint32_t> sixteenColours() {
    std::vector<uint32_t> palette;
    // Entry i is blue i×16, green 255 − i×16, red i×40 mod 256; entry 1, for example, is 0x28EF10:
    // red 40, green 239, blue 16.
    for (uint32_t i = 0; i < 16; ++i) palette.push_back((i * 16) | ((255 - i * 16) << 8) | ((i * 40 % 256) << 16));
    palette[0] = 0;  // skipped pixels are black
    return palette;
}

// ImageMagick writes no RLE4; a hand-encoded one (runs, a padded literal,
// end of line, end of bitmap) read by both decoders.
TEST_F(ImageFiles, BmpRle4MatchesImageMagick) {
    REQUIRE_CONVERT();
    const Bytes rle = {
        5, 0x12, 0, 0,                     // bottom row: 1 2 1 2 1
        0, 5, 0x34, 0x56, 0x70, 0, 0, 0,   // literal 3 4 5 6 7, padded to 16 bits
        3, 0xab, 2, 0xcd, 0, 1,            // top row: a b a c d, then the end
    };
    // Five pixels by three rows at 4 bits, with the sixteen colours. Each row's codes fill the row
    // exactly before its end-of-line or end-of-bitmap escape.
    const Bytes file = makeBmp(5, 3, 4, bmp::BMP_BI_RLE4, sixteenColours(), rle);
    writeFile(path("rle4.bmp"), file);
    const DecodedImage image = decodeBMP(file.data(), file.size(), "rle4");
    ASSERT_TRUE(image.error.empty()) << image.error;
    // The same bytes are written to a file so that ImageMagick can decode them too; both results
    // are compared top row first.
    EXPECT_EQ(topRowFirstPixels(image), reference(path("rle4.bmp"), "rgb"));
}

// Deltas move the pen and leave the skipped pixels black; pixels past the
// right edge are dropped, not wrapped or written out of bounds.
TEST(BmpDecoder, RleEscapesAndClipping) {
    const std::vector<uint32_t> palette = {0x000000, 0xff0000, 0x00ff00};  // black, red, green (0xRRGGBB)
    const Bytes rle = {
        9, 1,        // 9 red pixels on a 4-wide row: the last 5 fall off
        0, 0,        // end of line
        0, 2, 2, 0,  // delta: 2 right, same row
        1, 2,        // one green pixel at x = 2
        0, 1,        // end of bitmap: the rest stays black
    };
    // Four pixels by three rows at 8 bits, RLE8 compressed, with the three colours above.
    const Bytes file = makeBmp(4, 3, 8, bmp::BMP_BI_RLE8, palette, rle);
    const DecodedImage image = decodeBMP(file.data(), file.size(), "deltas");
    ASSERT_TRUE(image.error.empty()) << image.error;
    const Bytes red = {255, 0, 0}, green = {0, 255, 0}, black = {0, 0, 0};
    // Reads the three samples of pixel (x, y) straight from image.pixels, where row 0 is the first
    // row coded, the bottom one.
    auto texel = [&](int x, int y) { return Bytes(&image.pixels[(y * 4 + x) * 3], &image.pixels[(y * 4 + x) * 3 + 3]); };
    // Trace: nine red pixels start row 0, only four fit, end of line moves to row 1, the delta
    // moves the pen from x = 0 to x = 2, green lands there, and end of bitmap leaves the rest
    // unwritten.
    for (int x = 0; x < 4; ++x) EXPECT_EQ(texel(x, 0), red);
    EXPECT_EQ(texel(0, 1), black);
    EXPECT_EQ(texel(2, 1), green);
    // The row that no code reaches stays black, as does x = 3 of row 1.
    EXPECT_EQ(texel(3, 2), black);
}

// Every width around the row conversions' steps (a few pixels at a time),
// at every uncompressed depth, against the bytes read one pixel at a time.
TEST(BmpDecoder, EveryWidthMatchesReadingEachPixel) {
    // A fixed seed, so the palette and pixel bytes are the same on every run.
    std::mt19937 random(5);
    std::vector<uint32_t> palette;
    for (int i = 0; i < 256; ++i) palette.push_back(static_cast<uint32_t>(random()) & 0xffffff);
    for (const int bits : {1, 4, 8, 24, 32})
        for (int width = 1; width <= 13; ++width) {
            SCOPED_TRACE(std::to_string(bits) + " bits, width " + std::to_string(width));
            const int height = 2;
            // Rows round width × bits up to whole 32-bit words: 13 pixels at 4 bits are 52 bits,
            // stored in 8 bytes; 13 pixels at 24 bits are 312 bits, stored in 40 bytes.
            const size_t stride = (static_cast<size_t>(width) * bits + 31) / 32 * 4;
            Bytes rows(stride * height);
            // Padding bytes are random too, so the decoder must ignore everything past a row's
            // last pixel.
            for (uint8_t& b : rows) b = static_cast<uint8_t>(random());
            // The paletted depths get 2^bits entries (2, 16 or 256); 24 and 32 bits get none.
            const std::vector<uint32_t> entries(palette.begin(), palette.begin() + (bits <= 8 ? (1 << bits) : 0));
            const Bytes file = makeBmp(width, height, bits, bmp::BMP_BI_RGB, entries, rows);
            Bytes expected;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    const uint8_t* row = &rows[y * stride];
                    uint32_t bgr = 0;
                    // One bit per pixel with the most significant bit first; at 4 bits the high
                    // nibble is the left pixel.
                    if (bits == 1) bgr = entries[(row[x / 8] >> (7 - x % 8)) & 1];
                    else if (bits == 4) bgr = entries[(row[x / 2] >> (x % 2 ? 0 : 4)) & 15];
                    else if (bits == 8) bgr = entries[row[x]];
                    else bgr = row[x * bits / 8] | (row[x * bits / 8 + 1] << 8) | (row[x * bits / 8 + 2] << 16);
                    // The expected samples are R, G, B, in file row order with no padding, so they
                    // are compared directly with image.pixels.
                    expected.insert(expected.end(), {static_cast<uint8_t>(bgr >> 16), static_cast<uint8_t>(bgr >> 8),
                                                     static_cast<uint8_t>(bgr)});
                }
            const DecodedImage image = decodeBMP(file.data(), file.size(), "widths");
            ASSERT_TRUE(image.error.empty()) << image.error;
            EXPECT_EQ(image.pixels, expected);
        }
}

// Bit fields and unknown depths are reported and the picture stays black,
// but their rows must still be in the file.
TEST(BmpDecoder, UnsupportedKindsGiveBlackTexelsAndMessage) {
    // Cases whose pixel layout the decoder refuses to interpret: it warns and stays black, or,
    // when the rows do not fit in the file, it fails outright.
    const struct {
        int bitCount;
        uint32_t compression;
        size_t dataBytes;
        const char* warning;
    } cases[] = {
        {32, bmp::BMP_BI_BITFIELDS, 12 + 4 * 2 * 2, "unsupported bitmap type or bad filecompression type (3)\n"},
        {16, bmp::BMP_BI_RGB, 4 * 2, "unsupported bitmap type or bad filecompression type (0)\n"},
        {16, bmp::BMP_BI_RGB, 4 * 2 - 1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bitCount);
        const Bytes file = makeBmp(2, 2, c.bitCount, c.compression, {}, Bytes(c.dataBytes, 0x7f));
        const DecodedImage image = decodeBMP(file.data(), file.size(), "odd");
        // No warning expected means the rows do not fit: the image is empty and the error starts
        // with the corrupt-file prefix.
        if (!c.warning) {
            EXPECT_TRUE(image.empty());
            // rfind(prefix, 0) == 0 checks that the message starts with the prefix; the rest of it
            // is not fixed here.
            EXPECT_EQ(image.error.rfind("error: corrupt BMP file \"odd\" (", 0), 0u) << image.error;
            continue;
        }
        EXPECT_TRUE(image.error.empty());
        EXPECT_EQ(image.warning, c.warning);
        // Twelve zero bytes: 2 × 2 pixels of black, three samples each.
        EXPECT_EQ(image.pixels, Bytes(12, 0));
    }
}

Bytes concatColours(const Bytes& a, const Bytes& b) {
    // Joins two colour triples, used to compare header entries 0 and 1 in one check.
    Bytes out = a;
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

// PCX run-length encoding over the whole stream, so runs cross scan lines.
Bytes pcxEncode(const Bytes& raw) {
    Bytes out;
    // Runs are counted over the whole stream, so a run may cross the end of one scan line into the
    // next.
    for (size_t i = 0; i < raw.size();) {
        size_t n = 1;
        while (i + n < raw.size() && raw[i + n] == raw[i] && n < 63) ++n;
        // A lone byte of 0xC0 or more would itself be read as a marker, so it is written as a run
        // of one: 0xC5 becomes C1 C5, while four zeros become C4 00.
        if (n > 1 || raw[i] >= 0xc0) out.push_back(static_cast<uint8_t>(0xc0 | n));
        out.push_back(raw[i]);
        i += n;
    }
    return out;
}

Bytes makePcxHeader(int width, int height, int bitsPerPixel, int planes, int bytesPerLine) {
    // A 128-byte header: byte 0 is 10, which the decoder requires (11 there is refused), byte 1
    // the version, byte 2 marks run-length encoding, and byte 3 the bits per pixel of each plane.
    Bytes h(128, 0);
    h[0] = 10;
    h[1] = 5;
    h[2] = 1;
    h[3] = static_cast<uint8_t>(bitsPerPixel);
    // The minimum x and y (bytes 4 to 7) stay 0, so the maximums are width − 1 and height − 1.
    put16(h, 8, static_cast<unsigned>(width - 1));
    put16(h, 10, static_cast<unsigned>(height - 1));
    // The header palette fills bytes 16 to 63; entry i starts at 16 + 3i.
    for (int i = 0; i < 16; ++i) {  // sixteen distinct header colours
        h[16 + i * 3] = static_cast<uint8_t>(i * 17);
        h[17 + i * 3] = static_cast<uint8_t>(255 - i * 13);
        h[18 + i * 3] = static_cast<uint8_t>(i * 71 % 256);
    }
    // Planes go at byte 65 and bytes per scan line at 66; the decoder reads bits × planes as the
    // depth.
    h[65] = static_cast<uint8_t>(planes);
    put16(h, 66, static_cast<unsigned>(bytesPerLine));
    return h;
}

// 16-colour PCX files, four bit planes and packed nibbles, hand-made (ImageMagick
// writes neither) and read by both decoders; the scan lines are longer than
// the picture needs.
TEST_F(ImageFiles, Pcx4BitMatchesImageMagick) {
    REQUIRE_CONVERT();
    const int width = 11, height = 3;
    // A colour index for each pixel; for example x = 2, y = 1 gives (10 + 3) mod 16 = 13.
    auto index = [](int x, int y) { return (x * 5 + y * 3) % 16; };
    for (bool planar : {true, false}) {
        SCOPED_TRACE(planar ? "four planes" : "packed");
        // Eleven pixels need 2 bytes per plane or 6 packed; the lines are given 4 and 8, so every
        // line carries junk past the picture.
        const int bytesPerLine = planar ? 4 : 8;
        Bytes raw;
        for (int y = 0; y < height; ++y) {
            if (planar) {
                for (int k = 0; k < 4; ++k) {
                    // Each plane byte is cleared at its first pixel (x a multiple of 8), so only
                    // bytes wholly past the width keep the 0x5a junk.
                    Bytes plane(bytesPerLine, 0x5a);  // junk past the picture's width
                    for (int x = 0; x < width; ++x) {
                        uint8_t& byte = plane[x / 8];
                        if (x % 8 == 0) byte = 0;
                        // Bit k of the index goes into plane k, most significant bit first; planes
                        // are written 0 to 3, so the first holds the lowest bit.
                        if ((index(x, y) >> k) & 1) byte |= static_cast<uint8_t>(0x80 >> (x % 8));
                    }
                    raw.insert(raw.end(), plane.begin(), plane.end());
                }
            } else {
                Bytes line(bytesPerLine, 0xee);
                for (int x = 0; x < width; ++x) {
                    // Packed: an even x fills the high nibble and clears the low one, the odd x
                    // after it fills the low nibble; bytes 6 and 7 keep 0xee.
                    uint8_t& byte = line[x / 2];
                    if (x % 2 == 0) byte = static_cast<uint8_t>(index(x, y) << 4);
                    else byte |= static_cast<uint8_t>(index(x, y));
                }
                raw.insert(raw.end(), line.begin(), line.end());
            }
        }
        // Four planes of 1 bit, or one plane of 4 bits: either way the depth is 4.
        Bytes file = makePcxHeader(width, height, planar ? 1 : 4, planar ? 4 : 1, bytesPerLine);
        const Bytes data = pcxEncode(raw);
        file.insert(file.end(), data.begin(), data.end());
        const DecodedImage image = decodePCX(file.data(), file.size(), "p4");
        ASSERT_TRUE(image.error.empty()) << image.error;
        // Our own expectation, top row first.
        Bytes expected;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                for (int c = 0; c < 3; ++c) expected.push_back(file[16 + index(x, y) * 3 + c]);
        const Bytes decoded = topRowFirstPixels(image);
        EXPECT_EQ(decoded, expected);
        // Only the planar file is given to ImageMagick as well.
        if (planar) {
            writeFile(path("p4.pcx"), file);
            EXPECT_EQ(decoded, reference(path("p4.pcx"), "rgb"));
        }
    }
}

// A 1-bit file whose two header colours are alike (a palette never written)
// reads as black and white; distinct colours are used as they are.
// ImageMagick writes black and white there, so its file is given other
// header colours.
TEST_F(ImageFiles, Pcx1BitAlikeHeaderColoursMeanBlackAndWhite) {
    REQUIRE_CONVERT();
    const Bytes real = readFile(make(kRose, "-dither None -remap pattern:gray50", "PCX:p1.pcx"));
    ASSERT_GT(real.size(), 128u);
    // The depth must be 1 bit × 1 plane, or the cases below would test another kind of file.
    ASSERT_EQ(real[3] * real[65], 1) << "ImageMagick wrote another kind of file";
    const DecodedImage plain = decodePCX(real.data(), real.size(), "p1");
    ASSERT_TRUE(plain.error.empty()) << plain.error;
    const Bytes black = {0, 0, 0}, white = {255, 255, 255}, red = {255, 0, 0}, blue = {0, 0, 255};
    // ImageMagick's header entries 0 and 1 are black and white, which is why other colours are
    // written in for the cases.
    ASSERT_EQ(Bytes(real.begin() + 16, real.begin() + 22), concatColours(black, white));
    const struct {
        const char* label;
        Bytes entry0, entry1;
        Bytes clear, set;  // what pixels of either kind must read as
    } cases[] = {
        {"both black", black, black, black, white},
        {"both one colour", {10, 20, 30}, {10, 20, 30}, black, white},
        {"distinct", red, blue, red, blue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Bytes file = real;
        // Entry 0 sits at byte 16 and entry 1 at byte 19.
        std::copy(c.entry0.begin(), c.entry0.end(), file.begin() + 16);
        std::copy(c.entry1.begin(), c.entry1.end(), file.begin() + 19);
        const DecodedImage image = decodePCX(file.data(), file.size(), "p1");
        ASSERT_TRUE(image.error.empty()) << image.error;
        ASSERT_EQ(image.pixels.size(), plain.pixels.size());
        int clear = 0, set = 0;
        for (size_t i = 0; i < plain.pixels.size(); i += 3) {
            // The plain file decodes as black and white, so a nonzero red sample marks a set bit.
            const bool isSet = plain.pixels[i] != 0;
            (isSet ? set : clear)++;
            EXPECT_EQ(Bytes(&image.pixels[i], &image.pixels[i] + 3), isSet ? c.set : c.clear) << "pixel " << i / 3;
        }
        EXPECT_GT(clear, 0);
        EXPECT_GT(set, 0);
    }
}

// Bytes per line beyond the width: only the first `width` pixels of a line
// are kept.
TEST_F(ImageFiles, PcxLongScanLinesKeepOnlyTheWidth) {
    REQUIRE_CONVERT();
    const Bytes real = readFile(make(kRose, "-colors 200 -type Palette", "PCX:p8.pcx"));
    // The file must hold the 128-byte header and the 769-byte trailing palette (the 0x0C marker
    // and 256 × 3 colours).
    ASSERT_GT(real.size(), 128u + 769u);
    const DecodedImage plain = decodePCX(real.data(), real.size(), "p8");
    ASSERT_TRUE(plain.error.empty()) << plain.error;
    // Re-encode the same lines with five junk bytes at the end of each.
    const int width = plain.width, height = plain.height;
    Bytes header(real.begin(), real.begin() + 128);
    // Only the bytes per line change: five more than the width, with the picture's size left as it
    // was.
    put16(header, 66, static_cast<unsigned>(width + 5));
    Bytes raw;
    std::vector<int> indices;
    // Indices of the picture, found through the trailing palette.
    const size_t paletteAt = real.size() - 768;
    // plain.pixels is walked from its last row back to its first, so the lines go out top row
    // first, as PCX stores them.
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const uint8_t* t = &plain.pixels[(static_cast<size_t>(y) * width + x) * 3];
            // Each texel's index is the first palette entry with the same colour; if the palette
            // holds the colour twice, the first index still gives that colour.
            int found = 0;
            for (int i = 0; i < 256; ++i)
                if (std::memcmp(&real[paletteAt + i * 3], t, 3) == 0) { found = i; break; }
            raw.push_back(static_cast<uint8_t>(found));
        }
        // Five junk bytes end each line; the decoder must drop them.
        raw.insert(raw.end(), {0xff, 0xfe, 0xfd, 0xfc, 0xfb});
    }
    Bytes file = header;
    const Bytes data = pcxEncode(raw);
    file.insert(file.end(), data.begin(), data.end());
    // The 0x0C marker and the palette are copied unchanged from the end of the original file.
    file.insert(file.end(), real.end() - 769, real.end());
    const DecodedImage padded = decodePCX(file.data(), file.size(), "padded");
    ASSERT_TRUE(padded.error.empty()) << padded.error;
    EXPECT_EQ(padded.pixels, plain.pixels);
}

// ---------------------------------------------------------------- TGA rules

Bytes tgaHeader(uint8_t type, unsigned width, unsigned height, uint8_t bpp, uint8_t descriptor = 0) {
    // 18 bytes: type at 2 (2 is raw and 10 run-length true colour, as the decoder's messages say),
    // width at 12, height at 14, depth at 16 and descriptor at 17.
    Bytes h(18, 0);
    h[2] = type;
    put16(h, 12, width);
    put16(h, 14, height);
    h[16] = bpp;
    h[17] = descriptor;
    return h;
}

Bytes concat(Bytes a, const Bytes& b) {
    // a is taken by value, so the caller's bytes stay as they were.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct RejectCase {
    const char* label;
    Bytes bytes;
    const char* message;  // "%.*s" stands for the name
};

TEST(TgaDecoder, RejectsWithTheLoaderMessages) {
    Bytes colourMapped = tgaHeader(2, 1, 1, 24);
    // Byte 1 is the colour map type; any nonzero value is refused.
    colourMapped[1] = 1;
    Bytes shifted = tgaHeader(2, 1, 1, 24);
    // Bytes 8 and 9 hold the x origin, bytes 10 and 11 the y origin; a nonzero one is refused for
    // raw and RLE files alike.
    shifted[8] = 1;  // x origin
    Bytes yShifted = tgaHeader(10, 1, 1, 24);
    yShifted[10] = 1;
    Bytes longId = tgaHeader(2, 1, 1, 24);
    // An ID length of 200 runs past the end of a file that is only the 18-byte header, so no pixel
    // bytes remain.
    longId[0] = 200;  // image ID runs past the end: no pixels left
    const Bytes headerOnly = tgaHeader(2, 1, 1, 24);
    // A packet byte with its high bit set is a run of (low 7 bits + 1) copies of one pixel,
    // otherwise that many raw pixels: 0x82 is a run of 3 where 4 are needed, 0x84 a run of 5, and
    // 0x01 two raw pixels needing 6 bytes. Raw 2 × 2 × 24 needs 12 bytes and gets 11.
    const RejectCase cases[] = {
        {"empty file", {}, "\nFailed to read TGAcomment: %.*s"},
        {"short header", {0, 0, 2, 0, 0}, "\nCould not read file header: %.*s"},
        {"colour map type 1", concat(colourMapped, {1, 2, 3}), "\nTGA file be type 2 or type 10, Invalid Image: %.*s"},
        {"x origin", concat(shifted, {1, 2, 3}), "\nTGA file be type 2 or type 10, Invalid Image: %.*s"},
        {"y origin, rle", concat(yShifted, {0, 1, 2, 3}), "\nTGA file be type 2 or type 10, Invalid Image: %.*s"},
        {"type 3 (grey)", tgaHeader(3, 1, 1, 8), "\nTGA file be type 2 or type 10, Invalid Image: %.*s"},
        {"header cut before the image size", Bytes(headerOnly.begin(), headerOnly.begin() + 14),
         "Could not read info header: %.*s"},
        {"16 bits", concat(tgaHeader(2, 1, 1, 16), {0, 0}), "Invalid texture information: %.*s"},
        {"8 bits", concat(tgaHeader(2, 1, 1, 8), {0}), "Invalid texture information: %.*s"},
        {"zero width", tgaHeader(10, 0, 4, 32), "Invalid texture information: %.*s"},
        {"zero height", tgaHeader(2, 4, 0, 24), "Invalid texture information: %.*s"},
        {"raw data cut short", concat(tgaHeader(2, 2, 2, 24), Bytes(11, 7)), "Could not read image data: %.*s"},
        {"raw data behind a long id", longId, "Could not read image data: %.*s"},
        {"lying size, raw", concat(tgaHeader(2, 65535, 65535, 32), Bytes(64, 1)),
         "Could not allocate memory for image: %.*s"},
        {"lying size, rle", concat(tgaHeader(10, 40000, 2, 24), {0x81, 1, 2, 3}),
         "Could not allocate memory for image: %.*s"},
        {"rle runs out of packets", concat(tgaHeader(10, 2, 2, 24), {0x82, 1, 2, 3}), "Could not read RLE header: %.*s"},
        {"rle raw packet cut short", concat(tgaHeader(10, 2, 2, 24), {0x01, 1, 2, 3, 4}),
         "Could not read image data: %.*s"},
        {"rle run pixel cut short", concat(tgaHeader(10, 2, 2, 32), {0x83, 1, 2, 3}), "Could not read from file: %.*s"},
        {"rle run past the end", concat(tgaHeader(10, 2, 2, 24), {0x84, 1, 2, 3}), "Too many pixels read: %.*s"},
        {"rle raw packet past the end", concat(tgaHeader(10, 1, 1, 24), {0x01, 1, 2, 3, 4, 5, 6}),
         "Too many pixels read: %.*s"},
        {"huge rle header, tiny file", concat(tgaHeader(10, 8000, 8000, 32), {0xff, 1, 2, 3, 4}),
         "Could not read RLE header: %.*s"},
    };
    for (const RejectCase& c : cases) {
        SCOPED_TRACE(c.label);
        const DecodedImage image = decodeTGA(c.bytes.data(), c.bytes.size(), "font.tga");
        EXPECT_TRUE(image.empty());
        // The expected message is built by tgaMessage from the pattern and the same name,
        // "font.tga".
        EXPECT_EQ(image.error, tgaMessage(c.message, "font.tga"));
    }
}

TEST(TgaDecoder, BluePixelAndRowOrderInBothEncodings) {
    // The stored bytes are B, G, R = ff 00 00, so the decoded R, G, B is 00 00 ff; 0x80 in the RLE
    // file is a run of one pixel.
    const Bytes raw = concat(tgaHeader(2, 1, 1, 24), {0xff, 0x00, 0x00});
    const Bytes rle = concat(tgaHeader(10, 1, 1, 24), {0x80, 0xff, 0x00, 0x00});
    // Descriptor 0x28 marks a top-left origin and 8 alpha bits; 0x81 repeats one pixel, blue with
    // alpha 0x80, over both rows.
    const Bytes topLeft = concat(tgaHeader(10, 1, 2, 32, 0x28), {0x81, 0xff, 0x00, 0x00, 0x80});
    for (const Bytes* file : {&raw, &rle}) {
        const DecodedImage image = decodeTGA(file->data(), file->size(), "blue");
        ASSERT_TRUE(image.error.empty()) << image.error;
        EXPECT_EQ(image.pixels, (Bytes{0x00, 0x00, 0xff}));
        EXPECT_TRUE(image.bottomRowFirst);
    }
    const DecodedImage image = decodeTGA(topLeft.data(), topLeft.size(), "tl");
    ASSERT_TRUE(image.error.empty()) << image.error;
    EXPECT_EQ(image.channels, 4);
    EXPECT_EQ(image.pixels, (Bytes{0, 0, 0xff, 0x80, 0, 0, 0xff, 0x80}));
    // Only the top-left origin turns bottomRowFirst off; both blue files above keep it on.
    EXPECT_FALSE(image.bottomRowFirst);
}

// Every width around the row conversions' steps, raw and run-length encoded
// (raw and run packets mixed), against the pixels swapped one at a time.
TEST(TgaDecoder, EveryWidthMatchesSwappingEachPixel) {
    // A fixed seed for repeatable pixels and packet sizes.
    std::mt19937 random(3);
    for (const uint8_t bpp : {24, 32})
        for (unsigned width = 1; width <= 13; ++width) {
            SCOPED_TRACE(std::to_string(bpp) + " bits, width " + std::to_string(width));
            // 3 or 4 bytes per pixel; three rows, so width × 3 pixels in all.
            const size_t bytes = bpp / 8, count = width * 3;
            Bytes raw, rle, expected;
            auto pixel = [&](Bytes& file) {
                Bytes p(bytes);
                for (uint8_t& b : p) b = static_cast<uint8_t>(random());
                file.insert(file.end(), p.begin(), p.end());
                // The stored pixel is B, G, R[, A]; it comes back as R, G, B, A, and only the
                // first `bytes` of that are kept, so at 24 bits the fourth entry is unused.
                return Bytes{p[2], p[1], p[0], p[bytes - 1]};
            };
            for (size_t i = 0; i < count; ++i) {
                const Bytes rgba = pixel(raw);
                expected.insert(expected.end(), rgba.begin(), rgba.begin() + bytes);
            }
            Bytes rleExpected;
            for (size_t done = 0; done < count;) {
                // Packets of 1 to 9 pixels, cut to what is left, so the last packet ends exactly
                // at the last pixel.
                const size_t n = std::min<size_t>(1 + random() % 9, count - done);
                const bool run = random() & 1;
                // A run packet is 0x80 | (n − 1), written 127 + n: n = 3 gives 0x82. A raw packet
                // is n − 1.
                rle.push_back(static_cast<uint8_t>(run ? 127 + n : n - 1));
                Bytes rgba;
                for (size_t i = 0; i < n; ++i) {
                    // A run stores one pixel and repeats it n times; a raw packet stores a fresh
                    // pixel for each.
                    if (!run || i == 0) rgba = pixel(rle);
                    rleExpected.insert(rleExpected.end(), rgba.begin(), rgba.begin() + bytes);
                }
                done += n;
            }
            const Bytes rawFile = concat(tgaHeader(2, width, 3, bpp), raw);
            const Bytes rleFile = concat(tgaHeader(10, width, 3, bpp), rle);
            const DecodedImage fromRaw = decodeTGA(rawFile.data(), rawFile.size(), "raw");
            const DecodedImage fromRle = decodeTGA(rleFile.data(), rleFile.size(), "rle");
            ASSERT_TRUE(fromRaw.error.empty()) << fromRaw.error;
            ASSERT_TRUE(fromRle.error.empty()) << fromRle.error;
            // The expectations keep file order: descriptor 0 leaves the rows bottom first, as
            // stored.
            EXPECT_EQ(fromRaw.pixels, expected);
            EXPECT_EQ(fromRle.pixels, rleExpected);
        }
}

// The loader class prints its messages and keeps the fields it had read.
TEST_F(ImageFiles, TgaLoaderPrintsMessagesAndKeepsFields) {
    CTGALoader loader;
    // The loader prints its messages, so standard output is captured to check them.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(loader.loadTGA(path("missing.tga")));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\nCould not open texture file: " + path("missing.tga"));

    // A 3 × 2 file at 16 bits, which the loader refuses; its header fields must still be kept.
    writeFile(path("deep.tga"), concat(tgaHeader(2, 3, 2, 16), Bytes(12, 0)));
    testing::internal::CaptureStdout();
    EXPECT_FALSE(loader.loadTGA(path("deep.tga")));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Invalid texture information: " + path("deep.tga"));
    EXPECT_EQ(loader.width, 3u);
    EXPECT_EQ(loader.height, 2u);
    EXPECT_EQ(loader.bpp, 16u);
    // No texture is made for a refused file, so texID stays 0.
    EXPECT_EQ(loader.texID, 0u);

    // The same loader again: a run of 5 pixels in a 2 × 2 picture.
    writeFile(path("short.tga"), concat(tgaHeader(10, 2, 2, 24), {0x84, 1, 2, 3}));
    testing::internal::CaptureStdout();
    EXPECT_FALSE(loader.loadTGA(path("short.tga")));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Too many pixels read: " + path("short.tga"));
    EXPECT_EQ(loader.bpp, 24u);
    EXPECT_EQ(loader.bytesPerPixel, 3u);
    // The 24-bit file gives 3 bytes per pixel and 2 × 2 × 3 = 12 bytes for the image; the decoded
    // data is emptied on failure.
    EXPECT_EQ(loader.imageSize, 12u);
    EXPECT_TRUE(loader.imageData.empty());
}

// ------------------------------------------------- BMP and PCX rejections

struct ContainerReject {
    const char* label;
    // Gets its own copy of the valid file and returns the damaged one.
    std::function<Bytes(Bytes)> damage;  // applied to a valid file
    const char* expected;                // message prefix; "NAME" stands for the name
};

// Only the first "NAME" is replaced; a pattern without it is returned as it is.
std::string withName(const std::string& pattern, const std::string& name) {
    std::string text = pattern;
    const size_t at = text.find("NAME");
    if (at != std::string::npos) text.replace(at, 4, name);
    return text;
}

TEST_F(ImageFiles, BmpRejectsDamagedFiles) {
    REQUIRE_CONVERT();
    // A 24-bit file, an 8-bit paletted one and an RLE8 one, each damaged below in its own way.
    const Bytes b24 = readFile(make(kRose, "-type TrueColor", "BMP3:b24.bmp"));
    const Bytes b8 = readFile(make(kRose, "-colors 200 -type Palette -compress None", "BMP3:b8.bmp"));
    const Bytes r8 = readFile(make(kRose, "-colors 200 -type Palette -compress RLE", "BMP3:r8.bmp"));
    ASSERT_GT(b24.size(), 100u);
    const std::string corrupt = "error: corrupt BMP file \"NAME\" (";
    // cut keeps at most n bytes; cutEnd drops the last n bytes and needs a file longer than n.
    auto cut = [](size_t n) { return [n](Bytes b) { b.resize(std::min(n, b.size())); return b; }; };
    auto cutEnd = [](size_t n) { return [n](Bytes b) { b.resize(b.size() - n); return b; }; };
    const struct {
        ContainerReject c;
        const Bytes* file;
    } cases[] = {
        {{"empty", cut(0), "NAME is not a valid BMP file!\n"}, &b24},
        {{"wrong magic", [](Bytes b) { b[1] = 'A'; return b; }, "NAME is not a valid BMP file!\n"}, &b24},
        {{"file header only", cut(14), corrupt.c_str()}, &b24},
        {{"info header cut", cut(40), corrupt.c_str()}, &b24},
        {{"odd header size", [](Bytes b) { put32(b, 14, 7); return b; }, corrupt.c_str()}, &b24},
        {{"header size past the end", [](Bytes b) { put32(b, 14, 0x7fffffff); return b; }, corrupt.c_str()}, &b24},
        {{"pixels cut short", cutEnd(5), corrupt.c_str()}, &b24},
        {{"lying height", [](Bytes b) { put32(b, 22, 4000); return b; }, corrupt.c_str()}, &b24},
        {{"huge width", [](Bytes b) { put32(b, 18, 1u << 30); return b; }, corrupt.c_str()}, &b24},
        {{"zero width", [](Bytes b) { put32(b, 18, 0); return b; }, corrupt.c_str()}, &b24},
        {{"most negative height", [](Bytes b) { put32(b, 22, 0x80000000u); return b; }, corrupt.c_str()}, &b24},
        {{"pixel offset past the end", [](Bytes b) { put32(b, 10, 0xfffffff0u); return b; }, corrupt.c_str()}, &b24},
        {{"palette cut short", cut(54 + 100), corrupt.c_str()}, &b8},
        {{"rle data cut short", cutEnd(300), corrupt.c_str()}, &r8},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.c.label);
        const Bytes damaged = entry.c.damage(*entry.file);
        const DecodedImage image = decodeBMP(damaged.data(), damaged.size(), "pic.bmp");
        EXPECT_TRUE(image.empty());
        // Only the prefix is fixed; the text after the opening bracket may vary.
        EXPECT_EQ(image.error.rfind(withName(entry.c.expected, "pic.bmp"), 0), 0u) << image.error;
        // Every BMP error, corrupt or not, ends in a newline.
        EXPECT_EQ(image.error.back(), '\n');
    }
}

TEST_F(ImageFiles, PcxRejectsDamagedFiles) {
    REQUIRE_CONVERT();
    // An 8-bit file with its trailing palette and a 24-bit one, three planes of 8 bits.
    const Bytes p8 = readFile(make(kRose, "-colors 200 -type Palette", "PCX:p8.pcx"));
    const Bytes p24 = readFile(make(kRose, "-type TrueColor", "PCX:p24.pcx"));
    // Header plus marker plus palette, so the cuts below fall inside the data they name.
    ASSERT_GT(p8.size(), 128u + 769u);
    const std::string corrupt = "error: corrupt PCX file \"NAME\" (";
    auto cut = [](size_t n) { return [n](Bytes b) { b.resize(std::min(n, b.size())); return b; }; };
    const struct {
        ContainerReject c;
        const Bytes* file;
    } cases[] = {
        {{"empty", cut(0), corrupt.c_str()}, &p24},
        {{"wrong first byte", [](Bytes b) { b[0] = 11; return b; }, "error: bad version number! (11)\n"}, &p24},
        {{"header cut", cut(100), corrupt.c_str()}, &p24},
        {{"pixels cut", cut(400), corrupt.c_str()}, &p24},
        {{"lying size", [](Bytes b) { put16(b, 8, 9000); put16(b, 10, 7000); return b; }, corrupt.c_str()}, &p24},
        {{"xmax before xmin", [](Bytes b) { put16(b, 4, 50); return b; }, corrupt.c_str()}, &p24},
        {{"lines shorter than the width", [](Bytes b) { put16(b, 66, 3); return b; }, corrupt.c_str()}, &p24},
        {{"32 bits", [](Bytes b) { b[65] = 4; return b; }, "error: unknown 32 bitcount pcx files\n"}, &p24},
        {{"2 bits", [](Bytes b) { b[3] = 2; return b; }, "error: unknown 2 bitcount pcx files\n"}, &p8},
        {{"palette marker missing", [](Bytes b) { b[b.size() - 769] = 0x0d; return b; },
          "error: colormap's first byte must be 0x0c! (0xd)\n"}, &p8},
        {{"too short for a palette", cut(600), corrupt.c_str()}, &p8},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.c.label);
        const Bytes damaged = entry.c.damage(*entry.file);
        const DecodedImage image = decodePCX(damaged.data(), damaged.size(), "pic.pcx");
        EXPECT_TRUE(image.empty());
        // Only the start of each message is checked.
        EXPECT_EQ(image.error.rfind(withName(entry.c.expected, "pic.pcx"), 0), 0u) << image.error;
    }
}

// Opening failures: the message, an empty image, and texture 0 without
// touching OpenGL.
TEST_F(ImageFiles, MissingFiles) {
    const std::string missing = path("none");
    // The readers report a file that cannot be opened with its name in quotes; the TGA reader uses
    // its own wording.
    EXPECT_EQ(decodeBMPFile(missing + ".bmp").error, "error: couldn't open \"" + missing + ".bmp\"!\n");
    EXPECT_EQ(decodePCXFile(missing + ".pcx").error, "error: couldn't open \"" + missing + ".pcx\"!\n");
    EXPECT_EQ(decodeTGAFile(missing + ".tga").error, "\nCould not open texture file: " + missing + ".tga");
    // texture prints the decoder's error instead of returning it, so standard output is captured.
    testing::internal::CaptureStdout();
    EXPECT_EQ(bmp::texture(missing + ".bmp"), 0u);
    // A missing file gives texture 0, and both messages appear in call order.
    EXPECT_EQ(pcx::texture(missing + ".pcx"), 0u);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "error: couldn't open \"" + missing + ".bmp\"!\n" +
                                                          "error: couldn't open \"" + missing + ".pcx\"!\n");
}

}  // namespace
