/*
 * Chooses an image decoder from a file name, runs it, or gives its short name.
 */
#include "image/ImageLoader.h"

#include "image/BmpDecoder.h"
#include "image/PcxDecoder.h"
#include "image/SdlSurfaceDecoder.h"
#include "image/TgaDecoder.h"

namespace {

bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

ImageDecoder ImageLoader::forUtilsTexture(const std::string& name) {
    // Substring tests in this order, so "x.bmp.pcx" goes to BMP.
    if (name.find(".bmp") != std::string::npos) return ImageDecoder::BMP;
    if (name.find(".pcx") != std::string::npos) return ImageDecoder::PCX;
    return ImageDecoder::SdlImage;
}

ImageDecoder ImageLoader::forAnyFile(const std::string& name) {
    const ImageDecoder decoder = forUtilsTexture(name);
    // TGA only when neither earlier test matched: "a.bmp.tga" still goes to BMP.
    if (decoder == ImageDecoder::SdlImage && endsWith(name, ".tga")) return ImageDecoder::TGA;
    return decoder;
}

DecodedImage ImageLoader::decode(ImageDecoder decoder, const std::string& path) {
    switch (decoder) {
    case ImageDecoder::TGA:
        return decodeTGAFile(path);
    case ImageDecoder::BMP:
        return decodeBMPFile(path);
    case ImageDecoder::PCX:
        return decodePCXFile(path);
    // Breaks out so that SdlImage, and any value outside the enum, reaches the call below.
    case ImageDecoder::SdlImage:
        break;
    }
    return decodeSdlImageFile(path);
}

const char* ImageLoader::name(ImageDecoder decoder) {
    switch (decoder) {
    case ImageDecoder::TGA:
        return "tga";
    case ImageDecoder::BMP:
        return "bmp";
    case ImageDecoder::PCX:
        return "pcx";
    // The same fallback as decode: anything not named above is reported as "sdl_image".
    case ImageDecoder::SdlImage:
        break;
    }
    return "sdl_image";
}
