#include "image/TgaDecoder.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "image/FileBytes.h"
#include "image/Format.h"
#include "image/RedBlueSwap.h"

const uint8_t kTGAUncompressedPattern[kTGAPatternSize] = {0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
const uint8_t kTGACompressedPattern[kTGAPatternSize] = {0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0};

namespace {

constexpr size_t kPatternOffset = 1;
constexpr size_t kImageInfoOffset = 12;
constexpr size_t kImageInfoSize = 6;
constexpr size_t kHeaderSize = kImageInfoOffset + kImageInfoSize;
constexpr uint8_t kTopLeftOrigin = 0x20;

DecodedImage failure(const char* format, const std::string& name) {
    DecodedImage image;
    image.error = tgaMessage(format, name);
    return image;
}

void swapRedBlue(uint8_t* out, const uint8_t* in, size_t pixels, size_t bytesPerPixel) {
    if (bytesPerPixel == 4) swapRedBlue32(out, in, pixels);
    else swapRedBlue24(out, in, pixels);
}

// Pixels converted per step of a raw picture: the step's bytes stay in
// cache between the clearing that grows the vector and the conversion.
constexpr size_t kPixelsPerStep = 8192;

}  // namespace

std::string tgaMessage(const char* format, const std::string& name) {
    const int length = static_cast<int>(std::min<size_t>(name.size(), 1u << 20));
    return formatString(format, length, name.c_str());
}

DecodedImage decodeTGA(const uint8_t* data, size_t size, const std::string& name) {
    if (size < 1) return failure("\nFailed to read TGAcomment: %.*s", name);
    if (size < kImageInfoOffset) return failure("\nCould not read file header: %.*s", name);
    const uint8_t* pattern = data + kPatternOffset;
    if (std::memcmp(pattern, kTGAUncompressedPattern, kTGAPatternSize) == 0)
        return decodeTGAPixels(data, size, name, false);
    if (std::memcmp(pattern, kTGACompressedPattern, kTGAPatternSize) == 0)
        return decodeTGAPixels(data, size, name, true);
    return failure("\nTGA file be type 2 or type 10, Invalid Image: %.*s", name);
}

DecodedImage decodeTGAPixels(const uint8_t* data, size_t size, const std::string& name, bool compressed) {
    if (size < kHeaderSize) return failure("Could not read info header: %.*s", name);
    const uint8_t* header = data + kImageInfoOffset;
    const unsigned width = header[0] + header[1] * 256u;
    const unsigned height = header[2] + header[3] * 256u;
    const unsigned bpp = header[4];
    const uint8_t descriptor = header[5];
    if (width == 0 || height == 0 || (bpp != 24 && bpp != 32))
        return failure("Invalid texture information: %.*s", name);

    const size_t bytesPerPixel = bpp / 8;
    const size_t pixelCount = static_cast<size_t>(width) * height;
    const size_t imageSize = pixelCount * bytesPerPixel;
    if (!imageSizeAcceptable(width, height)) return failure("Could not allocate memory for image: %.*s", name);

    // The image ID sits between the header and the pixels; an ID running past
    // the end of the file leaves no pixel data at all.
    const size_t idLength = data[0];
    size_t at = std::min(size, kHeaderSize + idLength);

    DecodedImage image;
    if (!compressed) {
        if (size - at < imageSize) return failure("Could not read image data: %.*s", name);
        image.pixels.reserve(imageSize);
        for (size_t done = 0; done < pixelCount; done += kPixelsPerStep) {
            const size_t pixels = std::min(kPixelsPerStep, pixelCount - done);
            image.pixels.resize((done + pixels) * bytesPerPixel);
            swapRedBlue(image.pixels.data() + done * bytesPerPixel, data + at + done * bytesPerPixel, pixels,
                        bytesPerPixel);
        }
    } else {
        // Never allocate more than the remaining bytes could encode: a packet of
        // 1 + bytesPerPixel bytes yields at most 128 pixels, so the pixels any
        // run of packets can give fit.
        const size_t encodable = (size - at) / (1 + bytesPerPixel) * 128;
        image.pixels.resize(std::min(pixelCount, encodable) * bytesPerPixel);
        uint8_t* out = image.pixels.data();
        size_t currentPixel = 0;
        while (currentPixel < pixelCount) {
            if (at >= size) return failure("Could not read RLE header: %.*s", name);
            const uint8_t packet = data[at++];
            const size_t room = pixelCount - currentPixel;
            if (packet < 128) {
                // Raw packet: the file's pixels one after another. Whichever
                // runs out first, the picture or the file, is the fault.
                const size_t count = packet + 1u;
                const size_t present = (size - at) / bytesPerPixel;
                if (count > room && room <= present) return failure("Too many pixels read: %.*s", name);
                if (count > present) return failure("Could not read image data: %.*s", name);
                swapRedBlue(out, data + at, count, bytesPerPixel);
                at += count * bytesPerPixel;
                out += count * bytesPerPixel;
                currentPixel += count;
            } else {
                // Run packet: one pixel repeated.
                if (size - at < bytesPerPixel) return failure("Could not read from file: %.*s", name);
                const size_t count = packet - 127u;
                if (count > room) return failure("Too many pixels read: %.*s", name);
                uint8_t pixel[4];
                swapRedBlue(pixel, data + at, 1, bytesPerPixel);
                at += bytesPerPixel;
                if (bytesPerPixel == 4)
                    for (size_t i = 0; i < count; ++i, out += 4) std::memcpy(out, pixel, 4);
                else
                    for (size_t i = 0; i < count; ++i, out += 3) std::memcpy(out, pixel, 3);
                currentPixel += count;
            }
        }
    }
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.channels = static_cast<int>(bytesPerPixel);
    image.bottomRowFirst = (descriptor & kTopLeftOrigin) == 0;
    return image;
}

DecodedImage decodeTGAFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    std::FILE* file = openRegularFile(path);
    if (!file) return failure("\nCould not open texture file: %.*s", path);
    // A stream that fails part-way, or runs past any picture's size, is
    // decoded from what arrived, like the short read it is.
    readStreamBytes(file, bytes, kMaxTGAFileBytes);
    std::fclose(file);
    return decodeTGA(bytes.data(), bytes.size(), path);
}
