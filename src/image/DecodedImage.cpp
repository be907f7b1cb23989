/*
 * Helpers shared by the decoders: checking a size against the limits, reordering rows to top
 * first, and printing a result's messages.
 */
#include "image/DecodedImage.h"

#include <cstdio>
#include <cstring>

bool imageSizeAcceptable(long long width, long long height) {
    if (width <= 0 || height <= 0) return false;
    if (width > kMaxImageSide || height > kMaxImageSide) return false;
    // Each side is at most 16384 here, so the product fits. 16384 x 16384 still fails
    // kMaxImagePixels, while 8192 x 8192 passes.
    return static_cast<unsigned long long>(width) * static_cast<unsigned long long>(height) <= kMaxImagePixels;
}

std::vector<uint8_t> topRowFirstPixels(const DecodedImage& image) {
    if (!image.bottomRowFirst || image.height <= 1) return image.pixels;
    const size_t row = image.rowBytes();
    // Pixels that do not match height rows of rowBytes are returned unchanged rather than flipped.
    if (row == 0 || image.pixels.size() != row * static_cast<size_t>(image.height)) return image.pixels;
    std::vector<uint8_t> flipped(image.pixels.size());
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(&flipped[static_cast<size_t>(y) * row],
                    &image.pixels[static_cast<size_t>(image.height - 1 - y) * row], row);
    }
    return flipped;
}

void printImageMessages(const DecodedImage& image) {
    if (!image.error.empty()) std::fputs(image.error.c_str(), stdout);
    if (!image.warning.empty()) std::fputs(image.warning.c_str(), stdout);
}
