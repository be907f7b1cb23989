/*
 * Reads BMP files through decodeBMPFile and prints the decoder's messages. upload turns the result
 * into a trilinear mipmapped texture, either new or by refilling `into`, and texture chains the
 * two.
 */
#include "render/bmp.h"

#include "render/TextureFactory.h"

namespace bmp {

DecodedImage read(const std::string& path) {
    DecodedImage image = decodeBMPFile(path);
    printImageMessages(image);
    return image;
}

unsigned int upload(const DecodedImage& image, unsigned int into) {
    // Returns before any GL call.
    if (image.empty()) return 0;
    TextureParams params;
    params.name = into;
    params.minFilter = GL_LINEAR_MIPMAP_LINEAR;
    params.mipmaps = true;
    params.anisotropy = true;
    params.internalFormat = image.channels;  // the component count, as the reader states it
    return makeTexture(image, params);
}

unsigned int texture(const std::string& path) {
    return upload(read(path));
}

}  // namespace bmp
