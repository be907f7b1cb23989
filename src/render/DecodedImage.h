#ifndef MARTEN_DECODEDIMAGE_H
#define MARTEN_DECODEDIMAGE_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// A picture decoded from a file, ready for upload: tightly packed rows of
// 8-bit R, G, B(, A) samples. A decoder that rejects its input leaves the
// pixels empty and says why in `error`, worded as the engine prints it.
struct DecodedImage {
    int width = 0;
    int height = 0;
    int channels = 0;  // 3 (RGB) or 4 (RGBA)
    std::vector<uint8_t> pixels;
    // True when the first row in `pixels` is the picture's bottom row (the
    // order OpenGL's texture coordinates expect), false when it is the top.
    bool bottomRowFirst = false;
    std::string error;

    bool empty() const { return pixels.empty(); }
    size_t rowBytes() const { return static_cast<size_t>(width) * static_cast<size_t>(channels); }
};

// Largest picture any of the engine's decoders accepts. Bigger sizes come
// from damaged or hostile headers, not from textures a game can use, and
// would otherwise make a few header bytes allocate gigabytes.
constexpr int kMaxImageSide = 16384;
constexpr size_t kMaxImagePixels = size_t(1) << 26;  // 8192 x 8192

// True when width x height lies within the limits above.
bool imageSizeAcceptable(long long width, long long height);

// Reads a whole file; false when it cannot be opened or read.
bool readFileBytes(const std::string& path, std::vector<uint8_t>& out);

// Reads an open stream from its start to its end; false on a read error.
bool readStreamBytes(std::FILE* file, std::vector<uint8_t>& out);

// printf-style formatting into a string (decoder messages).
std::string formatMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The pixels with the picture's top row first, whatever order they are in.
std::vector<uint8_t> topRowFirstPixels(const DecodedImage& image);

#endif
