/*
 * Converts between RGBA images and the uncompressed 32-bit TGA layout the engine loads. encode
 * writes an 18-byte header and then the rows from the bottom of the picture up, swapping each
 * pixel to B, G, R, A order. decode accepts only that layout and skips any image ID after the
 * header. It then flips rows and channels back, so the caller again gets RGBA rows from top to
 * bottom, and reading what encode wrote gives back the same pixels.
 */
#include "TgaCodec.h"

#include <stdexcept>

namespace {
constexpr std::size_t kHeaderSize = 18;
}

std::vector<std::uint8_t> TgaCodec::encode(const RawImage& image) {
    // Width and height are stored in two bytes each, so neither may exceed 65535, and the pixel
    // buffer must hold exactly width * height * 4 bytes.
    if (image.channels != 4 || image.width <= 0 || image.height <= 0 || image.width > 0xFFFF ||
        image.height > 0xFFFF ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4u) {
        throw std::runtime_error("TGA encoder: expects an RGBA image up to 65535 pixels wide and high");
    }
    std::vector<std::uint8_t> out(kHeaderSize, 0);
    out[2] = 2; // uncompressed true colour
    out[12] = static_cast<std::uint8_t>(image.width & 0xFF);
    out[13] = static_cast<std::uint8_t>(image.width >> 8);
    out[14] = static_cast<std::uint8_t>(image.height & 0xFF);
    out[15] = static_cast<std::uint8_t>(image.height >> 8);
    out[16] = 32;
    out[17] = 8; // 8 alpha bits, origin bottom-left
    out.reserve(kHeaderSize + image.pixels.size());
    std::size_t stride = static_cast<std::size_t>(image.width) * 4u;
    for (int y = image.height - 1; y >= 0; --y) {
        const std::uint8_t* row = image.pixels.data() + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = row + static_cast<std::size_t>(x) * 4u;
            out.push_back(p[2]);
            out.push_back(p[1]);
            out.push_back(p[0]);
            out.push_back(p[3]);
        }
    }
    return out;
}

bool TgaCodec::decode(const std::vector<std::uint8_t>& bytes, RawImage& image, std::string& error) {
    if (bytes.size() < kHeaderSize) {
        error = "shorter than a TGA header";
        return false;
    }
    // Bytes 1..11 must read exactly as the engine's loader expects.
    static const std::uint8_t pattern[11] = {0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (std::size_t i = 0; i < 11; ++i) {
        if (bytes[1 + i] != pattern[i]) {
            error = "header byte " + std::to_string(1 + i) + " is not that of an uncompressed type 2 file";
            return false;
        }
    }
    // Little-endian: bytes 0x40 0x01 give a width of 320.
    int width = bytes[12] | (bytes[13] << 8);
    int height = bytes[14] | (bytes[15] << 8);
    if (width == 0 || height == 0 || bytes[16] != 32) {
        error = "expected a non-empty 32-bit image";
        return false;
    }
    if ((bytes[17] & 0x20) != 0) {
        error = "stored top-down; the engine expects bottom-up rows";
        return false;
    }
    std::size_t offset = kHeaderSize + bytes[0];
    std::size_t need = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
    // Tested as two comparisons so that no sum of sizes is formed; an image ID running past the
    // end fails the first comparison.
    if (bytes.size() < offset || bytes.size() - offset < need) {
        error = "pixel data is truncated";
        return false;
    }
    image.width = width;
    image.height = height;
    image.channels = 4;
    image.pixels.assign(need, 0);
    std::size_t stride = static_cast<std::size_t>(width) * 4u;
    for (int fileRow = 0; fileRow < height; ++fileRow) {
        const std::uint8_t* src = bytes.data() + offset + static_cast<std::size_t>(fileRow) * stride;
        // File row 0 is the bottom picture row, so with a height of 3 it lands in image row 2.
        std::uint8_t* dst = image.pixels.data() + static_cast<std::size_t>(height - 1 - fileRow) * stride;
        for (int x = 0; x < width; ++x) {
            dst[x * 4 + 0] = src[x * 4 + 2];
            dst[x * 4 + 1] = src[x * 4 + 1];
            dst[x * 4 + 2] = src[x * 4 + 0];
            dst[x * 4 + 3] = src[x * 4 + 3];
        }
    }
    return true;
}
