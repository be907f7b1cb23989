#include "render/pcx.h"

#include "render/bmp.h"

namespace pcx {

DecodedImage read(const std::string& path) {
    DecodedImage image = decodePCXFile(path);
    printImageMessages(image);
    return image;
}

// The two readers' textures are made alike.
unsigned int upload(const DecodedImage& image) {
    return bmp::upload(image);
}

unsigned int texture(const std::string& path) {
    return upload(read(path));
}

}  // namespace pcx
