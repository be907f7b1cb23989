#ifndef MARTEN_GEN_PNGCODEC_H
#define MARTEN_GEN_PNGCODEC_H

#include <cstdint>
#include <string>
#include <vector>

#include "RawImage.h"

// PNG encoding (8 bits per channel, RGB or RGBA, not interlaced) and
// decoding, used to write the assets and to read them back for checking.
class PngCodec {
public:
    struct Header {
        int width = 0;
        int height = 0;
        int bitDepth = 0;
        int colorType = 0; // 2 = RGB, 6 = RGBA
        int interlace = 0;
    };

    // Throws std::runtime_error when libpng fails.
    static std::vector<std::uint8_t> encode(const RawImage& image);
    // Reads the IHDR chunk; false when the bytes are not a PNG.
    static bool readHeader(const std::vector<std::uint8_t>& bytes, Header& header);
    // Decodes into RGB or RGBA as the file stores it; false with a message on error.
    static bool decode(const std::vector<std::uint8_t>& bytes, RawImage& image, std::string& error);
};

#endif
