/*
 * Reads a whole TGA file into memory, checks its encoding pattern against the raw form, takes
 * width, height and depth from the header, and hands the bytes to the shared decoder before
 * uploading the pixels as a texture. Failures print nothing and clear imageData.
 */
#include "render/CTGA.h"

#include <cstdio>
#include <cstring>

#include "render/CTGALoader.h"
#include "image/FileBytes.h"
#include "image/TgaDecoder.h"

bool CTGA::load(const std::string& fileName) {
    std::FILE* file = openRegularFile(fileName);
    if (!file) return false;
    std::vector<uint8_t> bytes;
    readStreamBytes(file, bytes, kMaxTGAFileBytes);
    std::fclose(file);

    // The pattern is compared from byte 1, past the ID-length byte; fewer than 12 bytes cannot
    // hold it.
    if (bytes.size() < 12 || !compare(kTGAUncompressedPattern, &bytes[1], static_cast<int>(kTGAPatternSize))) {
        imageData.clear();
        return false;
    }
    if (bytes.size() >= 18) {
        // Sizes are little-endian 16-bit values: bytes 0x20 0x01 give 32 + 1 x 256 = 288.
        width = bytes[12] + bytes[13] * 256u;
        height = bytes[14] + bytes[15] * 256u;
        bpp = bytes[16];
    }
    // false selects raw rather than run-length decoding.
    DecodedImage image = decodeTGAPixels(bytes.data(), bytes.size(), fileName, false);
    if (image.empty()) {
        imageData.clear();
        return false;
    }
    texID = makeTGATexture(image);
    imageData = std::move(image.pixels);
    return true;
}

bool CTGA::compare(const uint8_t* a, const uint8_t* b, int count) {
    if (count <= 0) return true;
    return std::memcmp(a, b, static_cast<size_t>(count)) == 0;
}
