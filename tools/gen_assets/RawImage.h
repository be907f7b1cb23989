#ifndef MARTEN_GEN_RAWIMAGE_H
#define MARTEN_GEN_RAWIMAGE_H

#include <cstdint>
#include <vector>

// 8-bit pixels, rows top to bottom, channels 3 (RGB) or 4 (RGBA).
struct RawImage {
    int width = 0;
    int height = 0;
    int channels = 0;
    std::vector<std::uint8_t> pixels;
};

#endif
