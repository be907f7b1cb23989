// The structural checks made before a file reaches SDL_image, on real files
// written by ImageMagick at test time and on the engine's own Data/ pictures:
// whole files pass, every cut inside a checked structure and every damaged
// field is refused.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "image/ImageSniffer.h"

namespace {

using Bytes = std::vector<uint8_t>;
namespace fs = std::filesystem;

// Reads the whole file as raw bytes. A missing or unreadable file gives an empty vector, which the
// callers treat as a file that was never written.
Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Passes the vector's own data and size, so the checker sees exactly the bytes held. The name goes
// along because TGA is recognised by its name.
ImageSniff checkBytes(const Bytes& b, const std::string& name) { return ImageSniffer::check(b.data(), b.size(), name); }

// Reads a big-endian 32-bit value, such as a PNG chunk length. Bytes 00 00 00 0D at the given
// offset give 13.
uint32_t be32(const Bytes& b, size_t at) {
    // Only the first byte is widened to uint32_t before its shift of 24, so a top bit of 1 never
    // passes through a signed int.
    return (uint32_t(b[at]) << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3];
}
void putBe32(Bytes& b, size_t at, uint32_t v) {
    // Writes the most significant byte first: 0x01020304 becomes 01 02 03 04. Nothing checks
    // bounds, so at + 4 must not exceed the size.
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}
void putBe16(Bytes& b, size_t at, unsigned v) {
    b[at] = static_cast<uint8_t>(v >> 8);
    b[at + 1] = static_cast<uint8_t>(v);
}
// Little-endian writers for the BMP, GIF, TGA and PCX header fields. The least significant byte
// comes first, so 257 is written as 01 01.
void putLe16(Bytes& b, size_t at, unsigned v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}
void putLe32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// Offset of the first PNG chunk of that name.
size_t pngChunk(const Bytes& b, const char* name) {
    // Walks the chunks starting just past the 8-byte signature. Each chunk takes 12 bytes for its
    // length, name and CRC plus its data, so a 13-byte IHDR at 8 moves the walk to 33. The walk
    // stops once fewer than 12 bytes remain.
    for (size_t at = 8; at + 12 <= b.size(); at += 12 + be32(b, at))
        if (std::memcmp(&b[at + 4], name, 4) == 0) return at;
    // A missing chunk marks the test as failed but lets it go on. Returning 8, the first chunk,
    // keeps the damage lambda writing inside the buffer.
    ADD_FAILURE() << "no " << name << " chunk";
    return 8;
}

// Recomputes every chunk's CRC, so that a changed field is what gets refused.
void fixPngCrcs(Bytes& b) {
    // Uses the same walk as pngChunk, so the lengths must be sane when it runs. The CRC covers the
    // four name bytes plus the data, hence the length plus 4. It is stored right after the data,
    // at at + 8 + length.
    for (size_t at = 8; at + 12 <= b.size(); at += 12 + be32(b, at))
        putBe32(b, at + 8 + be32(b, at), ImageSniffer::crc32(&b[at + 4], be32(b, at) + 4));
}

// Linear search for the first match at or after from. On no match it fails the test and returns 0,
// so the later writes stay near the start of the buffer.
size_t find(const Bytes& b, std::initializer_list<uint8_t> pattern, size_t from = 0) {
    const Bytes p(pattern);
    for (size_t at = from; at + p.size() <= b.size(); ++at)
        if (std::equal(p.begin(), p.end(), b.begin() + at)) return at;
    ADD_FAILURE() << "pattern not found";
    return 0;
}

// Files written once by ImageMagick for the whole suite.
struct FileCase {
    // Also the file name inside the temporary directory.
    const char* name;  // also the key below
    const char* args;  // between the source picture and the output
    // The output prefix, such as PNG8: or BMP3:, which picks the encoder variant that convert
    // writes.
    const char* output;
    // The format the check must report for the whole file.
    ImageFormat format;
    // Bytes at the end the decoders never need: a cut there may pass.
    size_t optionalTail;
};

// The built-in rose picture, cropped to 9 by 7 with its page offset reset. This keeps every file
// small enough to try each cut length.
const char* const kSource = "rose: -crop 9x7+30+20 +repage";

// With optionalTail 1, a 100-byte file has its cuts of 0 to 98 bytes tested. The single cut that
// drops only the last byte is left free.
const FileCase kFiles[] = {
    {"rgb.png", "", "PNG24:", ImageFormat::PNG, 0},
    {"palette.png", "-colors 16", "PNG8:", ImageFormat::PNG, 0},
    {"alpha.png", "-alpha set -channel A -fx i/w +channel", "PNG32:", ImageFormat::PNG, 0},
    {"interlaced.png", "-interlace PNG", "PNG24:", ImageFormat::PNG, 0},
    {"base.jpg", "", "JPG:", ImageFormat::JPEG, 0},
    {"progressive.jpg", "-interlace JPEG", "JPG:", ImageFormat::JPEG, 0},
    {"grey.jpg", "-colorspace Gray", "JPG:", ImageFormat::JPEG, 0},
    {"still.gif", "-colors 16", "GIF:", ImageFormat::GIF, 1},
    {"b1.bmp", "-monochrome", "BMP3:", ImageFormat::BMP, 0},
    {"b4.bmp", "-colors 16 -type Palette -compress None", "BMP3:", ImageFormat::BMP, 0},
    {"r8.bmp", "-colors 60 -type Palette -compress RLE", "BMP3:", ImageFormat::BMP, 0},
    {"b24.bmp", "-type TrueColor", "BMP3:", ImageFormat::BMP, 0},
    {"b32.bmp", "-alpha set -define bmp3:alpha=true", "BMP3:", ImageFormat::BMP, 0},
    {"o24.bmp", "-type TrueColor", "BMP2:", ImageFormat::BMP, 0},
    {"t24.tga", "-type TrueColor", "TGA:", ImageFormat::TGA, 0},
    {"t24r.tga", "-type TrueColor -compress RLE", "TGA:", ImageFormat::TGA, 0},
    {"t8.tga", "-colors 16 -type Palette", "TGA:", ImageFormat::TGA, 0},
    {"grey.tga", "-colorspace Gray", "TGA:", ImageFormat::TGA, 0},
    // A 256-colour palette follows even a 1-bit picture; nothing reads it.
    {"p1.pcx", "-dither None -remap pattern:gray50", "PCX:", ImageFormat::PCX, 769},
    {"p8.pcx", "-colors 60 -type Palette", "PCX:", ImageFormat::PCX, 0},
    {"p24.pcx", "-type TrueColor", "PCX:", ImageFormat::PCX, 0},
};

// Writes every kFiles entry once per suite into a fresh temporary directory. Their bytes are kept
// in a static map that all of the fixture's tests share.
class ImageSnifferFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // mkdtemp rewrites the six X's in place, so the array must be writable, and afterwards it
        // holds the directory name.
        char pattern[] = "/tmp/marten-sniffer-XXXXXX";
        // If mkdtemp fails, dir stays empty and nothing is written, so every later file() call
        // reports a failure.
        if (!mkdtemp(pattern)) return;
        dir = pattern;
        for (const FileCase& c : kFiles) {
            const std::string path = dir + "/" + c.name;
            // The path is single-quoted for the shell. Stderr is dropped, so a missing convert
            // shows only as a non-zero exit.
            const std::string command = std::string("convert ") + kSource + " " + c.args + " " + c.output + "'" +
                                        path + "' 2>/dev/null";
            // Only a command that succeeded stores bytes. A failed one leaves the name absent from
            // the map.
            if (std::system(command.c_str()) == 0) files[c.name] = readFile(path);
        }
    }
    static void TearDownTestSuite() {
        // The guard keeps a failed setup from removing an empty path.
        if (!dir.empty()) fs::remove_all(dir);
    }

    // The file, or a failure that says what is missing.
    static const Bytes& file(const std::string& name) {
        // It is returned by reference after the call ends, so it must be static. Callers check
        // empty() and skip the case.
        static const Bytes none;
        const auto it = files.find(name);
        if (it == files.end() || it->second.empty()) {
            ADD_FAILURE() << "ImageMagick's convert is needed to write " << name << " (is it installed?)";
            return none;
        }
        return it->second;
    }

    static std::string dir;
    static std::map<std::string, Bytes> files;
};

// Out-of-class definitions of the shared statics. RefusesThePngCutInsideItsHeaderChunks also
// writes its own file into dir.
std::string ImageSnifferFiles::dir;
std::map<std::string, Bytes> ImageSnifferFiles::files;

// ------------------------------------------------------------------ detection

TEST(ImageSniffer, DetectsFormatsByMagicBytesAndTgaByName) {
    struct Case {
        Bytes bytes;
        const char* name;
        ImageFormat format;
        const char* type;
    };
    // The magic outranks the extension: PNG bytes named a.tga are PNG. TGA is known only by a name
    // ending in tga in either case, even a bare "tga". Under picture.png the same header is
    // Unknown, as are GIF88a, a signature one byte short, and an empty buffer.
    const Case cases[] = {
        {{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}, "a.tga", ImageFormat::PNG, "PNG"},
        {{0xFF, 0xD8, 0xFF, 0xE0}, "a.png", ImageFormat::JPEG, "JPG"},
        {{'G', 'I', 'F', '8', '9', 'a'}, "", ImageFormat::GIF, "GIF"},
        {{'G', 'I', 'F', '8', '7', 'a'}, "", ImageFormat::GIF, "GIF"},
        {{'B', 'M', 0}, "x.pcx", ImageFormat::BMP, "BMP"},
        {{10, 5, 1}, "", ImageFormat::PCX, "PCX"},
        {{0, 0, 2}, "Data/Font/font.TGA", ImageFormat::TGA, "TGA"},
        {{0, 0, 2}, "tga", ImageFormat::TGA, "TGA"},
        {{0, 0, 2}, "picture.png", ImageFormat::Unknown, ""},
        {{'G', 'I', 'F', '8', '8', 'a'}, "", ImageFormat::Unknown, ""},
        {{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A}, "", ImageFormat::Unknown, ""},
        {{}, "", ImageFormat::Unknown, ""},
    };
    for (const Case& c : cases) {
        const ImageSniff sniff = ImageSniffer::detect(c.bytes.data(), c.bytes.size(), c.name);
        EXPECT_EQ(sniff.format, c.format) << c.name;
        EXPECT_STREQ(sniff.type, c.type) << c.name;
        // detect leaves problem empty exactly when it recognises a format.
        EXPECT_EQ(sniff.problem.empty(), c.format != ImageFormat::Unknown) << c.name;
        // Even a recognised magic is far too short to pass the structural check, so check refuses
        // every row.
        EXPECT_FALSE(ImageSniffer::check(c.bytes.data(), c.bytes.size(), c.name).ok()) << c.name;
    }
    // With a null pointer and a non-zero size, the format still follows the .tga name, yet the
    // check refuses.
    EXPECT_EQ(ImageSniffer::check(nullptr, 100, "a.tga").format, ImageFormat::TGA);
    EXPECT_FALSE(ImageSniffer::check(nullptr, 100, "a.tga").ok());
}

TEST(ImageSniffer, Crc32MatchesTheStandardCheckValue) {
    const char* text = "123456789";
    // fixPngCrcs uses this same function. Matching the check value ties the re-signed chunks in
    // the damage tests to the CRC-32 that PNG uses.
    EXPECT_EQ(ImageSniffer::crc32(reinterpret_cast<const uint8_t*>(text), 9), 0xCBF43926u);
}

// ---------------------------------------------------------- whole and cut files

TEST_F(ImageSnifferFiles, AcceptsWholeFilesAndRefusesEveryCut) {
    for (const FileCase& c : kFiles) {
        SCOPED_TRACE(c.name);
        const Bytes& whole = file(c.name);
        // A file convert could not write has already been reported by file(), so the cut loop is
        // skipped.
        if (whole.empty()) continue;
        const ImageSniff sniff = checkBytes(whole, c.name);
        EXPECT_TRUE(sniff.ok()) << sniff.problem;
        EXPECT_EQ(sniff.format, c.format);
        // Every prefix from empty up to the whole size minus optionalTail, exclusive, must be
        // refused and must carry a reason.
        for (size_t length = 0; length + c.optionalTail < whole.size(); ++length) {
            // The cast to long gives the signed offset that iterator arithmetic expects.
            const Bytes cut(whole.begin(), whole.begin() + static_cast<long>(length));
            const ImageSniff cutSniff = checkBytes(cut, c.name);
            EXPECT_FALSE(cutSniff.ok()) << "accepted when cut to " << length << " of " << whole.size() << " bytes";
            EXPECT_FALSE(cutSniff.problem.empty());
        }
    }
}

// The file from the hang report: a PNG carrying extra header chunks, cut
// inside them, sent libpng into an endless loop of CRC warnings.
TEST_F(ImageSnifferFiles, RefusesThePngCutInsideItsHeaderChunks) {
    const std::string source = "Data/Particle/particle.png";
    // The path is relative, so the test must run from the directory that holds the generated
    // Data/.
    ASSERT_TRUE(fs::exists(source)) << source << " is missing: build first (the asset generator writes Data/)";
    const std::string path = dir + "/full.png";
    // include-chunk=all makes convert write its extra header chunks. The whole result must still
    // pass.
    ASSERT_EQ(std::system(("convert " + source + " -define png:include-chunk=all PNG:'" + path + "' 2>/dev/null").c_str()), 0)
        << "ImageMagick's convert is needed";
    const Bytes full = readFile(path);
    ASSERT_GT(full.size(), 70u);
    EXPECT_TRUE(checkBytes(full, path).ok()) << checkBytes(full, path).problem;
    // The exact message pins the chunk the check blames for a cut at 70 bytes, not just the fact
    // of refusal.
    EXPECT_EQ(checkBytes(Bytes(full.begin(), full.begin() + 70), path).problem,
              "PNG chunk cHRM runs past the end of the file");
}

TEST(ImageSniffer, AcceptsEveryPictureInData) {
    ASSERT_TRUE(fs::is_directory("Data")) << "Data/ is missing: build first (the asset generator writes it)";
    int pictures = 0;
    // The walk is recursive. The extension comparison is case-sensitive, unlike detect's TGA name
    // test, so .TGA files are not counted.
    for (const auto& entry : fs::recursive_directory_iterator("Data")) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".png" && ext != ".tga")) continue;
        const Bytes bytes = readFile(entry.path().string());
        const ImageSniff sniff = checkBytes(bytes, entry.path().string());
        EXPECT_TRUE(sniff.ok()) << entry.path() << ": " << sniff.problem;
        ++pictures;
    }
    // Keeps the test from passing vacuously when Data/ is empty or was generated somewhere else.
    EXPECT_GT(pictures, 10) << "too few pictures under Data/";
}

// ------------------------------------------------------------ damaged fields

TEST_F(ImageSnifferFiles, RefusesDamagedFields) {
    struct Case {
        const char* label;
        const char* file;
        std::function<void(Bytes&)> damage;
        const char* problem;  // a part of the reason; null when the file must pass
    };
    // Builds damage that rewrites IHDR's width and height at offsets 16 and 20, then re-signs
    // every chunk. The rows set the limits: width 0 or 16385 and 8192 by 8193 are refused, while
    // 8192 by 8192 passes.
    const auto pngIhdr = [](uint32_t width, uint32_t height) {
        return [=](Bytes& b) {
            putBe32(b, 16, width);
            putBe32(b, 20, height);
            fixPngCrcs(b);
        };
    };
    // Most rows re-sign with fixPngCrcs so the CRC check cannot refuse first. The chunk-length
    // rows do not re-sign, and their expected reasons show the length is judged before the CRC.
    // The BMP rows write -9 as the width and -7 as the height: top-down passes uncompressed but is
    // refused with RLE.
    const Case cases[] = {
        {"png bad crc", "rgb.png", [](Bytes& b) { b[pngChunk(b, "IDAT") + 9] ^= 1; }, "bad CRC"},
        {"png zero width", "rgb.png", pngIhdr(0, 7), "size out of range"},
        {"png too wide", "rgb.png", pngIhdr(16385, 1), "size out of range"},
        {"png too many pixels", "rgb.png", pngIhdr(8192, 8193), "size out of range"},
        {"png largest size", "rgb.png", pngIhdr(8192, 8192), nullptr},
        {"png colour type 5", "rgb.png", [](Bytes& b) { b[25] = 5; fixPngCrcs(b); }, "colour type"},
        {"png 16-bit palette", "palette.png", [](Bytes& b) { b[24] = 16; fixPngCrcs(b); }, "colour type"},
        {"png interlace 2", "rgb.png", [](Bytes& b) { b[28] = 2; fixPngCrcs(b); }, "interlace"},
        {"png no IHDR first", "rgb.png", [](Bytes& b) { b[15] = 'X'; fixPngCrcs(b); }, "IHDR"},
        {"png no image data", "rgb.png",
         [](Bytes& b) { b[pngChunk(b, "IDAT") + 4] = 'i'; fixPngCrcs(b); }, "no image data"},
        {"png palette missing", "palette.png",
         [](Bytes& b) { b[pngChunk(b, "PLTE") + 4] = 'p'; fixPngCrcs(b); }, "without a palette"},
        {"png chunk too long", "rgb.png", [](Bytes& b) { putBe32(b, pngChunk(b, "IDAT"), 0x80000000u); },
         "impossible length"},
        {"png chunk past the end", "rgb.png", [](Bytes& b) { putBe32(b, pngChunk(b, "IDAT"), uint32_t(b.size())); },
         "past the end"},
        {"png chunk name not letters", "rgb.png",
         [](Bytes& b) { b[pngChunk(b, "IDAT") + 4] = '1'; fixPngCrcs(b); }, "invalid name"},
        {"png bytes after IEND", "rgb.png", [](Bytes& b) { b.insert(b.end(), 40, 0xAB); }, nullptr},
        {"jpeg zero width", "base.jpg", [](Bytes& b) { putBe16(b, find(b, {0xFF, 0xC0}) + 7, 0); }, "size out of range"},
        {"jpeg too tall", "base.jpg", [](Bytes& b) { putBe16(b, find(b, {0xFF, 0xC0}) + 5, 20000); },
         "size out of range"},
        {"jpeg segment past the end", "base.jpg", [](Bytes& b) { putBe16(b, 4, 0xFFFF); }, "past the end"},
        {"jpeg segment length 1", "base.jpg", [](Bytes& b) { putBe16(b, 4, 1); }, "invalid length"},
        {"jpeg no marker", "base.jpg", [](Bytes& b) { b[4 + ((b[4] << 8) | b[5])] = 0; }, "marker expected"},
        {"jpeg scan before frame", "base.jpg", [](Bytes& b) { b[find(b, {0xFF, 0xC0}) + 1] = 0xE5; },
         "before a frame"},
        {"jpeg end marker first", "base.jpg", [](Bytes& b) { b[3] = 0xD9; }, "before its image data"},
        {"gif table past the end", "still.gif", [](Bytes& b) { b[10] |= 0x87; }, "colour table"},
        {"gif zero image width", "still.gif", [](Bytes& b) { putLe16(b, find(b, {0x2C, 0, 0, 0, 0}) + 5, 0); },
         "size out of range"},
        {"gif code size 0", "still.gif", [](Bytes& b) { b[find(b, {0x2C, 0, 0, 0, 0}) + 10] = 0; }, "code size"},
        {"gif unknown block", "still.gif", [](Bytes& b) { b.back() = 0x99; }, "unknown kind"},
        {"gif sub-block past the end", "still.gif", [](Bytes& b) { b[find(b, {0x2C, 0, 0, 0, 0}) + 11] = 0xFF; },
         "past the end"},
        {"bmp offset past the end", "b24.bmp", [](Bytes& b) { putLe32(b, 10, uint32_t(b.size()) + 1); },
         "past the end"},
        {"bmp too wide", "b24.bmp", [](Bytes& b) { putLe32(b, 18, 16385); }, "size out of range"},
        {"bmp negative width", "b24.bmp", [](Bytes& b) { putLe32(b, 18, 0xFFFFFFF7u); }, "size out of range"},
        {"bmp top-down", "b24.bmp", [](Bytes& b) { putLe32(b, 22, 0xFFFFFFF9u); }, nullptr},
        {"bmp 7 bits", "b24.bmp", [](Bytes& b) { putLe16(b, 28, 7); }, "not supported"},
        {"bmp jpeg inside", "b24.bmp", [](Bytes& b) { putLe32(b, 30, 4); }, "not supported"},
        {"bmp rle on 24 bits", "b24.bmp", [](Bytes& b) { putLe32(b, 30, 1); }, "not supported"},
        {"bmp unknown header", "b24.bmp", [](Bytes& b) { putLe32(b, 14, 20); }, "unknown kind"},
        {"bmp 17 colours of 4 bits", "b4.bmp", [](Bytes& b) { putLe32(b, 46, 17); }, "colour table too large"},
        {"bmp rle without its end", "r8.bmp", [](Bytes& b) { b.back() = 0; }, "ends early"},
        {"bmp rle top-down", "r8.bmp", [](Bytes& b) { putLe32(b, 22, 0xFFFFFFF9u); }, "top-down"},
        {"tga type 4", "t24.tga", [](Bytes& b) { b[2] = 4; }, "not supported"},
        {"tga 12 bits", "t24.tga", [](Bytes& b) { b[16] = 12; }, "not supported"},
        {"tga zero height", "t24.tga", [](Bytes& b) { putLe16(b, 14, 0); }, "size out of range"},
        {"tga map of 257", "t8.tga", [](Bytes& b) { putLe16(b, 5, 257); }, "colour map too large"},
        {"tga mapped without map", "t8.tga", [](Bytes& b) { b[1] = 0; }, "colour-mapped"},
        {"pcx 2 planes", "p8.pcx", [](Bytes& b) { b[65] = 2; }, "not supported"},
        {"pcx encoding 2", "p8.pcx", [](Bytes& b) { b[2] = 2; }, "encoding"},
        {"pcx lines too short", "p24.pcx", [](Bytes& b) { putLe16(b, 66, 8); }, "too short"},
        {"pcx inverted window", "p24.pcx", [](Bytes& b) { putLe16(b, 8, 0xFFFF); }, "size out of range"},
        {"pcx palette marker lost", "p8.pcx", [](Bytes& b) { b[b.size() - 769] = 0; }, "palette"},
    };
    // Each row damages its own copy of the shared bytes, so no damage leaks into later rows.
    // problem is matched as a substring of the reason.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Bytes bytes = file(c.file);
        if (bytes.empty()) continue;
        c.damage(bytes);
        const ImageSniff sniff = checkBytes(bytes, c.file);
        if (!c.problem) {
            EXPECT_TRUE(sniff.ok()) << sniff.problem;
        } else {
            EXPECT_FALSE(sniff.ok());
            EXPECT_NE(sniff.problem.find(c.problem), std::string::npos) << sniff.problem;
        }
    }
}

// Run-length bitmaps built by hand: literal runs of odd length carry a pad
// byte, moves carry two more bytes; the walk must step over them exactly.
Bytes rleBitmap(unsigned bits, unsigned width, unsigned height, const Bytes& data) {
    // The data offset is 54 bytes of headers plus 4 bytes per palette colour, so 8 bits puts the
    // pixel data at 1078. The palette is left all zero.
    const unsigned colours = 1u << bits;
    Bytes b(54 + colours * 4, 0);
    b[0] = 'B';
    b[1] = 'M';
    // Stores the total file size, then the data offset, header size 40, width, a positive
    // (bottom-up) height, one plane and the bit count.
    putLe32(b, 2, uint32_t(b.size() + data.size()));
    putLe32(b, 10, uint32_t(b.size()));
    putLe32(b, 14, 40);
    putLe32(b, 18, width);
    putLe32(b, 22, height);
    putLe16(b, 26, 1);
    putLe16(b, 28, bits);
    // Compression is 1 for 8 bits and 2 for anything else, and only 4 and 8 are used.
    putLe32(b, 30, bits == 8 ? 1 : 2);
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

TEST(ImageSniffer, WalksRunLengthBitmapsExactly) {
    struct Case {
        const char* label;
        Bytes bmp;
        bool ok;
    };
    // In "rle8 odd literal", 0 3 opens a three-pixel literal (1 2 3) with a pad byte after it.
    // Then 0 0 ends the line, 3 7 paints three 7s, and 0 1 ends the bitmap. Dropping the pad
    // shifts every later pair by one byte, and the walk runs out.
    const Case cases[] = {
        {"rle8 odd literal", rleBitmap(8, 3, 2, {0, 3, 1, 2, 3, 0, 0, 0, 3, 7, 0, 1}), true},
        {"rle8 odd literal without its pad", rleBitmap(8, 3, 2, {0, 3, 1, 2, 3, 0, 0, 3, 7, 0, 1}), false},
        {"rle8 move", rleBitmap(8, 3, 2, {2, 5, 0, 2, 1, 1, 0, 1}), true},
        {"rle8 move cut short", rleBitmap(8, 3, 2, {2, 5, 0, 2, 1}), false},
        {"rle4 five pixels", rleBitmap(4, 5, 1, {0, 5, 0x12, 0x34, 0x50, 0, 0, 1}), true},
        {"rle4 three pixels", rleBitmap(4, 3, 1, {0, 3, 0x12, 0x30, 0, 1}), true},
        {"rle4 no end code", rleBitmap(4, 3, 1, {0, 3, 0x12, 0x30, 0, 0}), false},
    };
    for (const Case& c : cases) {
        const ImageSniff sniff = checkBytes(c.bmp, "x.bmp");
        EXPECT_EQ(sniff.ok(), c.ok) << c.label << ": " << sniff.problem;
    }
}

// Random bytes behind each format's magic: the checks must neither crash nor
// read outside the buffer (the sanitizer build watches).
TEST(ImageSniffer, SurvivesRandomBytesBehindEachMagic) {
    // The empty magic means purely random bytes. Under the r.tga name those may be taken as TGA,
    // and a lone 10 may look like PCX.
    const Bytes magics[] = {
        {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}, {0xFF, 0xD8, 0xFF}, {'G', 'I', 'F', '8', '9', 'a'},
        {'B', 'M'}, {10}, {},
    };
    // A fixed seed makes a failing input the same on every run.
    std::mt19937 random(1234);
    for (const Bytes& magic : magics) {
        for (int round = 0; round < 2000; ++round) {
            Bytes bytes = magic;
            // Adds 0 to 199 random bytes behind each magic, over 2000 rounds, for 12000 checks in
            // all.
            const size_t extra = random() % 200;
            for (size_t i = 0; i < extra; ++i) bytes.push_back(static_cast<uint8_t>(random()));
            // Exactly the bytes given: a copy of their own, so reads past them show.
            const std::unique_ptr<uint8_t[]> exact(new uint8_t[bytes.size()]);
            // Skipped when empty, since an empty vector may return a null data() pointer.
            if (!bytes.empty()) std::memcpy(exact.get(), bytes.data(), bytes.size());
            const ImageSniff sniff = ImageSniffer::check(exact.get(), bytes.size(), "r.tga");
            // Any outcome is allowed, but a refusal must always state a reason.
            EXPECT_TRUE(sniff.ok() || !sniff.problem.empty());
        }
    }
}

}  // namespace
