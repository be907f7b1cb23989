#ifndef MARTEN_PNGWRITER_H
#define MARTEN_PNGWRITER_H

#include <cstdint>
#include <string>
#include <vector>

// Writes 8-bit RGB or RGBA pixels, top row first, as a PNG file.
class PngWriter {
public:
    static bool write(const std::string& path, int width, int height, int channels,
                      const std::vector<uint8_t>& pixels, std::string* error = nullptr);
};

#endif
