#ifndef MARTEN_FUZZSUPPORT_H
#define MARTEN_FUZZSUPPORT_H

#include <cstdlib>

#include "image/DecodedImage.h"

// The decoders' promises, checked on every input: either a message and no
// pixels, or a picture whose pixel array matches its size exactly.
inline void checkDecoded(const DecodedImage& image, int channels = 0) {
    if (image.empty()) {
        if (image.error.empty()) std::abort();
        return;
    }
    if (!image.error.empty()) std::abort();
    if (image.channels != 3 && image.channels != 4) std::abort();
    if (channels != 0 && image.channels != channels) std::abort();
    if (!imageSizeAcceptable(image.width, image.height)) std::abort();
    if (image.pixels.size() != image.rowBytes() * static_cast<size_t>(image.height)) std::abort();
}

#endif
