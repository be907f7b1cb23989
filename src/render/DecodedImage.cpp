/*
 * Helpers shared by the image decoders: a check of a picture's size against the engine's limits,
 * reading a whole file or stream into memory, reordering rows that are stored bottom first so the
 * top row comes first, and printf-style formatting of messages.
 */
#include "render/DecodedImage.h"

#include <cstdarg>
#include <cstring>

// Each side must be from 1 to 16384, and the product must not exceed 2^26. For example, 16384 x
// 4096 passes, while 16384 x 8192 fails on the product alone.
bool imageSizeAcceptable(long long width, long long height) {
    if (width <= 0 || height <= 0) return false;
    if (width > kMaxImageSide || height > kMaxImageSide) return false;
    return static_cast<unsigned long long>(width) * static_cast<unsigned long long>(height) <= kMaxImagePixels;
}

bool readStreamBytes(std::FILE* file, std::vector<uint8_t>& out) {
    out.clear();
    if (!file || std::fseek(file, 0, SEEK_SET) != 0) return false;
    // Grow with what is really read rather than trusting a size query.
    uint8_t chunk[65536];
    // The loop stops at the first short read, which is either end of file or an error; ferror
    // tells the two apart. A file of exactly 65536 bytes needs a second read, which returns 0.
    for (;;) {
        const size_t got = std::fread(chunk, 1, sizeof chunk, file);
        out.insert(out.end(), chunk, chunk + got);
        if (got < sizeof chunk) break;
    }
    return !std::ferror(file);
}

bool readFileBytes(const std::string& path, std::vector<uint8_t>& out) {
    out.clear();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    const bool ok = readStreamBytes(file, out);
    std::fclose(file);
    return ok;
}

std::vector<uint8_t> topRowFirstPixels(const DecodedImage& image) {
    // The pixels come back unchanged when they are already top first, when there is only one row,
    // or when their length is not width x channels x height.
    if (!image.bottomRowFirst || image.height <= 1) return image.pixels;
    const size_t row = image.rowBytes();
    if (row == 0 || image.pixels.size() != row * static_cast<size_t>(image.height)) return image.pixels;
    std::vector<uint8_t> flipped(image.pixels.size());
    // Output row y is copied from input row height-1-y; for a 3-row picture the rows come out in
    // the order 2, 1, 0.
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(&flipped[static_cast<size_t>(y) * row],
                    &image.pixels[static_cast<size_t>(image.height - 1 - y) * row], row);
    }
    return flipped;
}

std::string formatMessage(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // The first call only measures the output. It works on a copy because a va_list is used up by
    // one vsnprintf, and args is still needed for the second call.
    const int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    // A result of zero or less (an empty output or an encoding error) yields an empty string.
    // Otherwise one byte more is allocated for vsnprintf's terminating null, then trimmed.
    if (needed > 0) {
        text.resize(static_cast<size_t>(needed) + 1);
        std::vsnprintf(&text[0], text.size(), format, args);
        text.resize(static_cast<size_t>(needed));
    }
    va_end(args);
    return text;
}
