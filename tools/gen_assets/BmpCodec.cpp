/*
 * Serialises a RawImage as an uncompressed 24-bit BMP. put16 and put32 write a 14-byte file header
 * and a 40-byte info header little-endian, which is why the pixel data starts at 54. Rows follow
 * in bottom-to-top order, each in BGR byte order and zero-padded to a multiple of four bytes.
 */
#include "BmpCodec.h"

namespace {

void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void put16(std::vector<std::uint8_t>& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

}  // namespace

std::vector<std::uint8_t> BmpCodec::encode(const RawImage& image) {
    // Each row is rounded up to a multiple of 4 bytes. Example: width 5 gives 15 bytes, which
    // rounds to 16.
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(image.width) * 3 + 3) & ~3u;
    const std::uint32_t dataBytes = rowBytes * static_cast<std::uint32_t>(image.height);
    std::vector<std::uint8_t> b;
    b.push_back('B');
    b.push_back('M');
    put32(b, 54 + dataBytes);
    put32(b, 0);
    put32(b, 54);
    put32(b, 40);
    put32(b, static_cast<std::uint32_t>(image.width));
    put32(b, static_cast<std::uint32_t>(image.height));
    put16(b, 1);
    put16(b, 24);
    put32(b, 0);
    put32(b, dataBytes);
    put32(b, 2835);
    put32(b, 2835);
    put32(b, 0);
    put32(b, 0);
    // Only the first three channels are read, so any alpha is dropped. Red and blue swap places
    // because BMP stores BGR.
    for (int y = image.height - 1; y >= 0; --y) {
        const std::uint8_t* row = image.pixels.data() + static_cast<std::size_t>(y) * image.width * image.channels;
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = row + x * image.channels;
            b.push_back(p[2]);
            b.push_back(p[1]);
            b.push_back(p[0]);
        }
        for (std::uint32_t pad = image.width * 3; pad < rowBytes; ++pad) b.push_back(0);
    }
    return b;
}
