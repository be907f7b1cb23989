#ifndef MARTEN_DECODEDIMAGE_H
#define MARTEN_DECODEDIMAGE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A picture decoded from a file, ready for upload: tightly packed rows of
// 8-bit R, G, B(, A) samples. A decoder that rejects its input leaves the
// pixels empty and says why in `error`, worded as the engine prints it.
struct DecodedImage {
    // Picture size in pixels; 0 x 0 when the file was rejected.
    // //@{
    int width = 0;
    int height = 0;
    //@}
    int channels = 0;  // 3 (RGB) or 4 (RGBA)
    // width * height * channels bytes, rows packed without padding (see
    // bottomRowFirst for their order); empty when the file was rejected.
    std::vector<uint8_t> pixels;
    // True when the first row in `pixels` is the picture's bottom row (the
    // order OpenGL's texture coordinates expect), false when it is the top.
    bool bottomRowFirst = false;
    // Why the file was rejected, e.g. "header cut short"; empty on success.
    std::string error;
    // A file read only in part (an unsupported depth or compression): the
    // pixels are there but black, and this says why.
    std::string warning;

    // True when there are no pixels (the file was rejected).
    bool empty() const { return pixels.empty(); }
    // Bytes in one row: width * channels.
    size_t rowBytes() const { return static_cast<size_t>(width) * static_cast<size_t>(channels); }
};

// Largest picture any of the engine's decoders accepts. Bigger sizes come
// from damaged or hostile headers, not from textures a game can use, and
// would otherwise make a few header bytes allocate gigabytes.
constexpr int kMaxImageSide = 16384;
constexpr size_t kMaxImagePixels = size_t(1) << 26;  // 8192 x 8192

// True when width x height lies within the limits above.
bool imageSizeAcceptable(long long width, long long height);

// The pixels with the picture's top row first, whatever order they are in.
std::vector<uint8_t> topRowFirstPixels(const DecodedImage& image);

// Prints the image's error, then its warning, on the console as the BMP and
// PCX readers report them.
void printImageMessages(const DecodedImage& image);

#endif
