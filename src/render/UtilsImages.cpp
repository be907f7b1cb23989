// The utilities' image loading: it uploads, so it lives with the renderer.

#include <cstdio>

#include "core/CUtils.h"
#include "core/CConsole.h"
#include "image/ImageLoader.h"
#include "image/SdlSurfaceDecoder.h"
#include "render/TextureFactory.h"
#include "render/bmp.h"
#include "render/pcx.h"

// Same dispatch as UtilsGraphics::loadTexture, but each call makes a new texture and nothing is
// recorded for reloading.
GLuint CUtils::loadTexture(const std::string& path) {
    const ImageDecoder decoder = ImageLoader::forUtilsTexture(path);
    if (decoder == ImageDecoder::BMP) return bmp::texture(path);
    if (decoder == ImageDecoder::PCX) return pcx::texture(path);

    // An empty result means the decode failed.
    const DecodedImage image = ImageLoader::decode(decoder, path);
    CConsole::progress("IMG Load utan...\n");
    if (image.empty()) {
        std::printf("Failed to load the image: %s\n", path.c_str());
        return 0;
    }
    TextureParams params;
    params.minFilter = GL_LINEAR_MIPMAP_NEAREST;
    params.mipmaps = true;
    params.anisotropy = true;
    return makeTexture(image, params);
}

GLuint CUtils::loadBMPTexture(const std::string& path) {
    CConsole::progressf("Loading Texture: %s\n", path.c_str());
    const ImageData image = loadBMPImage(path);
    if (image.data.empty()) return 0;
    DecodedImage pixels;
    pixels.width = image.width;
    pixels.height = image.height;
    pixels.channels = image.channels;
    pixels.pixels = image.data;
    // loadBMPImage writes the rows bottom-up.
    pixels.bottomRowFirst = true;
    TextureParams params;
    params.minFilter = GL_LINEAR_MIPMAP_NEAREST;
    params.mipmaps = true;
    params.anisotropy = true;
    params.envMode = GL_MODULATE;
    return makeTexture(pixels, params);
}

// Always gives three channels per pixel, or empty data after a failed decode.
ImageData CUtils::loadBMPImage(const std::string& path) {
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
    // The size is computed in size_t: a 640x480 image needs 921600 bytes.
    result.data.resize(static_cast<size_t>(image.width) * image.height * 3);
    // Rows bottom-up, three bytes a pixel whatever the surface had.
    for (int y = 0; y < image.height; ++y) {
        // Output row y reads source row height-1-y, so for a height of 4, output row 0 comes from
        // source row 3. Each step moves on by the surface's own channel count and copies the first
        // three bytes.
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
