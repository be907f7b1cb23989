#include "render/pcx.h"

#include "render/bmp.h"

namespace pcx {

DecodedImage read(const std::string& path) {
    DecodedImage image = decodePCXFile(path);
    printImageMessages(image);
    return image;
}

// The two readers' textures are made alike.
unsigned int upload(const DecodedImage& image, unsigned int into) {
    return bmp::upload(image, into);
}

unsigned int texture(const std::string& path) {
    return upload(read(path));
}

}  // namespace pcx
