#include "image/PcxDecoder.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "image/FileBytes.h"
#include "image/Format.h"

namespace {

constexpr size_t kHeaderSize = 128;
constexpr uint8_t kManufacturer = 10;
constexpr size_t kHeaderPaletteOffset = 16;
constexpr size_t kPaletteSize = 768;
constexpr uint8_t kPaletteMarker = 0x0c;
constexpr size_t kLongestRun = 63;

uint16_t u16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

DecodedImage corrupt(const std::string& path, const char* reason) {
    DecodedImage image;
    image.error = formatString("error: corrupt PCX file \"%s\" (%s)!\n", path.c_str(), reason);
    return image;
}

// Expands the run-length coded scan lines into `out`, which already has the
// size the header asks for. A byte above 191 repeats the next byte (its low
// six bits times); runs carry over from one line to the next. False when the
// data ends first.
bool expand(const uint8_t* in, size_t size, bool encoded, std::vector<uint8_t>& out) {
    size_t at = 0;
    size_t filled = 0;
    while (filled < out.size()) {
        if (at >= size) return false;
        const uint8_t b = in[at++];
        if (!encoded || b < 0xc0) {
            out[filled++] = b;
            continue;
        }
        if (at >= size) return false;
        const uint8_t value = in[at++];
        const size_t n = std::min<size_t>(b & 0x3f, out.size() - filled);
        std::memset(&out[filled], value, n);
        filled += n;
    }
    return true;
}

}  // namespace

DecodedImage decodePCX(const uint8_t* data, size_t size, const std::string& path) {
    if (size >= 1 && data[0] != kManufacturer) {
        DecodedImage image;
        image.error = formatString("error: bad version number! (%i)\n", data[0]);
        return image;
    }
    if (size < kHeaderSize) return corrupt(path, "header cut short");

    const bool encoded = data[2] != 0;
    const int bitsPerPixel = data[3];
    const long long width = static_cast<long long>(u16(data + 8)) - u16(data + 4) + 1;
    const long long height = static_cast<long long>(u16(data + 10)) - u16(data + 6) + 1;
    const int planes = data[65];
    const size_t bytesPerLine = u16(data + 66);
    const int bits = bitsPerPixel * planes;

    if (width <= 0 || height <= 0) return corrupt(path, "bad picture size");
    if (!imageSizeAcceptable(width, height)) return corrupt(path, "picture too large");

    // Bytes one plane of a line needs to hold `width` pixels.
    size_t needed = 0;
    if ((bitsPerPixel == 1 && planes == 1) || (bitsPerPixel == 1 && planes == 4))
        needed = (static_cast<size_t>(width) + 7) / 8;
    else if (bitsPerPixel == 4 && planes == 1)
        needed = (static_cast<size_t>(width) + 1) / 2;
    else if ((bitsPerPixel == 8 && planes == 1) || (bitsPerPixel == 8 && planes == 3))
        needed = static_cast<size_t>(width);
    else {
        DecodedImage image;
        image.error = formatString("error: unknown %i bitcount pcx files\n", bits);
        return image;
    }
    if (bytesPerLine < needed) return corrupt(path, "scan lines shorter than the picture");

    // The palette: 16 entries in the header, or 256 after the pixel data.
    uint8_t palette[256][3] = {};
    size_t dataEnd = size;
    if (bits == 8) {
        if (size < kHeaderSize + kPaletteSize + 1) return corrupt(path, "no room for the 256-colour palette");
        const size_t marker = size - kPaletteSize - 1;
        if (data[marker] != kPaletteMarker) {
            DecodedImage image;
            image.error = formatString("error: colormap's first byte must be 0x0c! (%#x)\n", data[marker]);
            return image;
        }
        for (size_t i = 0; i < 256; ++i)
            for (size_t c = 0; c < 3; ++c) palette[i][c] = data[marker + 1 + i * 3 + c];
        dataEnd = marker;
    } else {
        for (size_t i = 0; i < 16; ++i)
            for (size_t c = 0; c < 3; ++c) palette[i][c] = data[kHeaderPaletteOffset + i * 3 + c];
        // Many monochrome files leave both header colours alike (often all
        // zero); they mean black and white.
        if (bits == 1 && palette[0][0] == palette[1][0] && palette[0][1] == palette[1][1] &&
            palette[0][2] == palette[1][2]) {
            for (size_t c = 0; c < 3; ++c) {
                palette[0][c] = 0;
                palette[1][c] = 255;
            }
        }
    }

    // Never allocate more than the remaining bytes could expand to.
    const size_t lineBytes = bytesPerLine * static_cast<size_t>(planes);
    const size_t available = dataEnd - kHeaderSize;
    const size_t total = lineBytes * static_cast<size_t>(height);
    if (total > available * (encoded ? kLongestRun : 1)) return corrupt(path, "pixel data cut short");
    std::vector<uint8_t> lines(total);
    if (!expand(data + kHeaderSize, available, encoded, lines)) return corrupt(path, "pixel data cut short");

    DecodedImage image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.channels = 3;
    image.bottomRowFirst = true;
    image.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 3, 0);
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* line = &lines[static_cast<size_t>(y) * lineBytes];
        // Line y of the file is row height - 1 - y: bottom row first for OpenGL.
        uint8_t* out = &image.pixels[static_cast<size_t>(image.height - 1 - y) * static_cast<size_t>(width) * 3];
        if (bits == 24) {
            for (int x = 0; x < image.width; ++x, out += 3) {
                out[0] = line[x];
                out[1] = line[bytesPerLine + x];
                out[2] = line[2 * bytesPerLine + x];
            }
        } else if (bitsPerPixel == 8) {
            for (int x = 0; x < image.width; ++x, out += 3) std::memcpy(out, palette[line[x]], 3);
        } else if (bitsPerPixel == 4) {
            for (int x = 0; x < image.width; ++x, out += 3)
                std::memcpy(out, palette[(x & 1) ? (line[x >> 1] & 0x0f) : (line[x >> 1] >> 4)], 3);
        } else {
            for (int x = 0; x < image.width; ++x, out += 3) {
                // One bit per plane: plane k gives bit k of the colour index.
                int index = 0;
                for (int k = 0; k < planes; ++k)
                    index |= ((line[k * bytesPerLine + (x >> 3)] >> (7 - (x & 7))) & 1) << k;
                std::memcpy(out, palette[index], 3);
            }
        }
    }
    return image;
}

DecodedImage decodePCXFile(const std::string& path) { return decodeWholeFile(path, kMaxPCXFileBytes, &decodePCX); }
