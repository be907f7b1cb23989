#ifndef MARTEN_GEN_TGACODEC_H
#define MARTEN_GEN_TGACODEC_H

#include <cstdint>
#include <string>
#include <vector>

#include "RawImage.h"

// Uncompressed true-colour TGA (type 2, 32 bits with 8 alpha bits), stored
// bottom-up as the TGA default: the engine uploads file rows in order, so the
// picture's top ends at texture t = 1, where the font code looks for row 0.
class TgaCodec {
public:
    // image must be RGBA.
    static std::vector<std::uint8_t> encode(const RawImage& image);
    // Reads back what encode writes (and only that: type 2, 32 bits, no
    // colour map, zero origin), as RGBA rows top to bottom.
    static bool decode(const std::vector<std::uint8_t>& bytes, RawImage& image, std::string& error);
};

#endif
