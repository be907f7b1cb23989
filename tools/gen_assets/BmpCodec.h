#ifndef MARTEN_GEN_BMPCODEC_H
#define MARTEN_GEN_BMPCODEC_H

#include <cstdint>
#include <vector>

#include "RawImage.h"

// Uncompressed 24-bit Windows bitmaps, rows stored bottom up (model skins).
class BmpCodec {
public:
    static std::vector<std::uint8_t> encode(const RawImage& image);
};

#endif
