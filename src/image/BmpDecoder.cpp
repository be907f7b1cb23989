/*
 * Turns a BMP file held in memory into a 24-bit RGB DecodedImage stored bottom row first.
 * decodeBMP checks the signature and headers, and reads the palette for depths up to 8 bits. It
 * checks that the pixel data lies inside the buffer before allocating the picture, then hands rows
 * to decodeUncompressed or the byte stream to decodeRunLength. Both write through a PixelWriter,
 * which maps the file's row order onto the stored order. decodeBMPFile reads the whole file,
 * capped at kMaxBMPFileBytes, and passes the bytes here.
 */
#include "image/BmpDecoder.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "image/FileBytes.h"
#include "image/Format.h"
#include "image/RedBlueSwap.h"

using namespace bmp;

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;     // OS/2 1.x
constexpr uint32_t kSmallestInfoSize = 16;   // OS/2 2.x may cut its header short
constexpr uint32_t kWindowsInfoSize = 40;

// Little-endian reads: bytes 0x34 0x12 give 0x1234. Callers check first that the bytes lie inside
// the buffer.
uint16_t u16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t u32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

// A rejected image: only error is set, so pixels stay empty and empty() is true.
DecodedImage corrupt(const std::string& path, const char* reason) {
    DecodedImage image;
    image.error = formatString("error: corrupt BMP file \"%s\" (%s)!\n", path.c_str(), reason);
    return image;
}

// The 256 entries start zeroed, so any 8-bit index stays in range and entries the file does not
// supply read as black.
struct Palette {
    uint8_t rgb[256][3] = {};
};

// Writes pixels, bottom row first, whatever the file's row order.
class PixelWriter {
public:
    PixelWriter(DecodedImage& image, bool topDown) : image(image), topDown(topDown) {}

    // Height 4: a top-down file's row 0 goes to stored row 3, while a bottom-up file's row 0 stays
    // at 0 because it already is the bottom row. No bounds check here: callers pass 0 to height-1.
    uint8_t* row(int fileRow) {
        const int y = topDown ? image.height - 1 - fileRow : fileRow;
        return &image.pixels[static_cast<size_t>(y) * static_cast<size_t>(image.width) * 3];
    }

    // Bounds-checked, because the run-length decoder's pen can be moved anywhere.
    void put(int x, int fileRow, const uint8_t* rgb) {
        if (x < 0 || x >= image.width || fileRow < 0 || fileRow >= image.height) return;
        uint8_t* out = row(fileRow) + static_cast<size_t>(x) * 3;
        out[0] = rgb[0];
        out[1] = rgb[1];
        out[2] = rgb[2];
    }

private:
    DecodedImage& image;
    bool topDown;
};

// The caller has checked that the buffer holds height rows of stride bytes from pixels, and that
// bitCount is 1, 4, 8, 24 or 32.
void decodeUncompressed(const uint8_t* pixels, size_t stride, int bitCount, const Palette& palette,
                        PixelWriter& writer, int width, int height) {
    for (int r = 0; r < height; ++r) {
        const uint8_t* in = pixels + static_cast<size_t>(r) * stride;
        uint8_t* out = writer.row(r);
        switch (bitCount) {
        // Most significant bit first: x = 10 reads byte 1, shifted right by 5.
        case 1:
            for (int x = 0; x < width; ++x, out += 3)
                std::memcpy(out, palette.rgb[(in[x >> 3] >> (7 - (x & 7))) & 1], 3);
            break;
        // High nibble for even x, low for odd: x = 3 reads the low nibble of byte 1.
        case 4:
            for (int x = 0; x < width; ++x, out += 3)
                std::memcpy(out, palette.rgb[(x & 1) ? (in[x >> 1] & 0x0f) : (in[x >> 1] >> 4)], 3);
            break;
        case 8:
            for (int x = 0; x < width; ++x, out += 3) std::memcpy(out, palette.rgb[in[x]], 3);
            break;
        case 24:  // blue, green, red
            swapRedBlue24(out, in, static_cast<size_t>(width));
            break;
        default:  // 32: blue, green, red and a byte left unused
            for (int x = 0; x < width; ++x, in += 4, out += 3) {
                out[0] = in[2];
                out[1] = in[1];
                out[2] = in[0];
            }
            break;
        }
    }
}

// RLE8 and RLE4 with their escapes: 0 0 ends a line, 0 1 ends the picture,
// 0 2 dx dy moves the pen, 0 n (n > 2) starts n literal indices padded to a
// 16-bit boundary. Pixels that land outside the picture are dropped.
bool decodeRunLength(const uint8_t* data, size_t size, size_t at, bool fourBit, const Palette& palette,
                     PixelWriter& writer, int width, int height) {
    // The pen is kept in long long because each delta escape adds up to 255, and the sum may run
    // far past the picture without wrapping.
    long long x = 0;
    long long y = 0;
    auto put = [&](int index) {
        if (x < width && y < height) writer.put(static_cast<int>(x), static_cast<int>(y), palette.rgb[index]);
        ++x;
    };
    while (y < height) {
        // Tested by subtraction: at never exceeds size, because dataOffset was checked against
        // size and every step below stays inside the buffer.
        if (size - at < 2) {
            // A picture whose last line is complete may omit the end marker.
            return y == height - 1 && x >= width;
        }
        const uint8_t count = data[at];
        const uint8_t value = data[at + 1];
        at += 2;
        if (count > 0) {
            // In RLE4 the value's two nibbles alternate, so count 5 with value 0x12 gives indices
            // 1, 2, 1, 2, 1.
            for (int i = 0; i < count; ++i) put(fourBit ? ((i & 1) ? (value & 0x0f) : (value >> 4)) : value);
            continue;
        }
        if (value == 0) {
            x = 0;
            ++y;
        } else if (value == 1) {
            return true;
        } else if (value == 2) {
            if (size - at < 2) return false;
            x += data[at];
            y += data[at + 1];
            at += 2;
        } else {
            // A literal's length in file bytes, padded to even: RLE4 with 5 indices takes 3 bytes,
            // padded to 4; RLE8 with 3 indices takes 3, padded to 4.
            const size_t bytes = fourBit ? (value + 1u) / 2 : value;
            const size_t padded = bytes + (bytes & 1);
            if (size - at < bytes) return false;
            for (int i = 0; i < value; ++i) {
                const uint8_t b = data[at + (fourBit ? i / 2 : i)];
                put(fourBit ? ((i & 1) ? (b & 0x0f) : (b >> 4)) : b);
            }
            // Clamped so that padding missing at the very end of the file leaves at equal to size
            // rather than past it.
            at += std::min(padded, size - at);
        }
    }
    // Reached when line ends or a move take the pen below the last line with no end marker.
    return true;
}

}  // namespace

DecodedImage decodeBMP(const uint8_t* data, size_t size, const std::string& path) {
    if (size < 2 || data[0] != 'B' || data[1] != 'M') {
        DecodedImage image;
        image.error = formatString("%s is not a valid BMP file!\n", path.c_str());
        return image;
    }
    // 18 bytes: the file header plus the info header's size field; dataOffset sits at bytes 10 to
    // 13.
    if (size < kFileHeaderSize + 4) return corrupt(path, "header cut short");
    const uint32_t dataOffset = u32(data + 10);
    const uint32_t infoSize = u32(data + kFileHeaderSize);

    // The information header's own size tells the OS/2 1.x core header from
    // the Windows (and OS/2 2.x) one.
    os_type_e osType;
    long long width = 0;
    long long height = 0;
    int bitCount = 0;
    uint32_t compression = BMP_BI_RGB;
    uint32_t colorsUsed = 0;
    if (infoSize == kCoreHeaderSize) {
        if (size < kFileHeaderSize + kCoreHeaderSize) return corrupt(path, "header cut short");
        const uint8_t* info = data + kFileHeaderSize;
        osType = BMP_OS_OS2;
        width = u16(info + 4);
        height = u16(info + 6);
        bitCount = u16(info + 10);
    } else if (infoSize >= kSmallestInfoSize) {
        // size is at least 18 here, so the subtraction cannot wrap.
        if (size - kFileHeaderSize < infoSize) return corrupt(path, "header cut short");
        const uint8_t* info = data + kFileHeaderSize;
        osType = BMP_OS_WIN;
        width = static_cast<int32_t>(u32(info + 4));
        height = static_cast<int32_t>(u32(info + 8));
        bitCount = u16(info + 14);
        // A short OS/2 2.x header that stops before these fields keeps BI_RGB and no colour count.
        if (infoSize >= 20) compression = u32(info + 16);
        if (infoSize >= 36) colorsUsed = u32(info + 32);
    } else {
        return corrupt(path, "unknown header size");
    }
    // OS/2 1.x palette entries are blue, green, red; Windows ones add a spare byte.
    const size_t entrySize = osType == BMP_OS_OS2 ? 3 : 4;

    // A negative height means the rows are stored top row first; long long holds the negation of
    // the most negative 32-bit value.
    const bool topDown = height < 0;
    if (topDown) height = -height;
    if (width <= 0 || height <= 0) return corrupt(path, "bad picture size");
    if (!imageSizeAcceptable(width, height)) return corrupt(path, "picture too large");

    Palette palette;
    if (bitCount >= 1 && bitCount <= 8) {
        // 2^bitCount entries (256 at 8 bits), cut down by a smaller non-zero colorsUsed; a larger
        // one is ignored.
        size_t entries = size_t(1) << bitCount;
        if (colorsUsed > 0 && colorsUsed < entries) entries = colorsUsed;
        const size_t start = kFileHeaderSize + infoSize;
        // Division rather than multiplication, so a large entry count cannot wrap; start is
        // checked first so size - start cannot wrap either.
        if (start > size || (size - start) / entrySize < entries) return corrupt(path, "palette cut short");
        for (size_t i = 0; i < entries; ++i) {
            const uint8_t* entry = data + start + i * entrySize;
            // Entries are blue, green, red in the file and are stored red, green, blue.
            palette.rgb[i][0] = entry[2];
            palette.rgb[i][1] = entry[1];
            palette.rgb[i][2] = entry[0];
        }
    }
    // From here on, size - dataOffset cannot wrap.
    if (dataOffset > size) return corrupt(path, "pixel data past the end of the file");

    // Uncompressed rows have a known length at any depth, supported or not:
    // the file must hold them all before anything is allocated for them.
    size_t stride = 0;
    if ((compression == BMP_BI_RGB || compression == BMP_BI_BITFIELDS) && bitCount >= 1 && bitCount <= 32) {
        // Rows are padded to 32 bits: width 5 at 4 bits is (20+31)/32*4 = 4 bytes, and at 24 bits
        // it is (120+31)/32*4 = 16.
        stride = (static_cast<size_t>(width) * static_cast<size_t>(bitCount) + 31) / 32 * 4;
        // Dividing keeps stride * height from overflowing; stride is at least 4 because width and
        // bitCount are positive.
        if ((size - dataOffset) / stride < static_cast<size_t>(height)) return corrupt(path, "pixel data cut short");
    }

    DecodedImage image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.channels = 3;
    image.bottomRowFirst = true;
    // Zero-filled, so pixels no decoder reaches stay black.
    image.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 3, 0);
    PixelWriter writer(image, topDown);

    const bool supportedDepth = bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 24 || bitCount == 32;
    if (compression == BMP_BI_RGB && supportedDepth) {
        decodeUncompressed(data + dataOffset, stride, bitCount, palette, writer, image.width, image.height);
    } else if ((compression == BMP_BI_RLE8 || compression == BMP_BI_RLE4) && bitCount <= 8) {
        // A stream that runs out rejects the whole file, and the partly drawn image is dropped.
        if (!decodeRunLength(data, size, dataOffset, compression == BMP_BI_RLE4, palette, writer, image.width,
                             image.height))
            return corrupt(path, "pixel data cut short");
    } else {
        // Read but not understood: the picture stays black.
        image.warning = formatString("unsupported bitmap type or bad filecompression type (%i)\n",
                                      static_cast<int>(compression));
    }
    return image;
}

DecodedImage decodeBMPFile(const std::string& path) { return decodeWholeFile(path, kMaxBMPFileBytes, &decodeBMP); }
