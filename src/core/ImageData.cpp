#include "core/ImageData.h"

#include <cstdint>
#include <cstdio>

#include "image/SdlSurfaceDecoder.h"

ImageData ImageData::readBMP(const std::string& path) {
    ImageData result;
    const DecodedImage image = decodeSdlBmpFile(path);
    if (image.empty()) {
        // A bad file must not take the window down with it: report and return nothing.
        std::printf("Failed loading %s \n", path.c_str());
        return result;
    }
    result.channels = 3;
    result.width = image.width;
    result.height = image.height;
    result.data.resize(static_cast<size_t>(image.width) * image.height * 3);
    // Rows bottom-up, three bytes a pixel whatever the surface had.
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* in = &image.pixels[image.rowBytes() * static_cast<size_t>(image.height - 1 - y)];
        unsigned char* out = &result.data[static_cast<size_t>(y) * image.width * 3];
        for (int x = 0; x < image.width; ++x, in += image.channels, out += 3) {
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
        }
    }
    return result;
}
