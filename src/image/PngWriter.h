#ifndef MARTEN_PNGWRITER_H
#define MARTEN_PNGWRITER_H

#include <cstdint>
#include <string>
#include <vector>

// Writes 8-bit RGB or RGBA pixels, top row first, as a PNG file.
class PngWriter {
public:
    // Writes `pixels` (width * height * channels bytes, channels 3 for RGB or 4
    // for RGBA, rows packed, top row first) to `path`, replacing the file.
    // Returns false on a bad size or channel count, too few pixels, or a file
    // that cannot be opened or written; then `error`, when given, says why.
    static bool write(const std::string& path, int width, int height, int channels,
                      const std::vector<uint8_t>& pixels, std::string* error = nullptr);
};

#endif
