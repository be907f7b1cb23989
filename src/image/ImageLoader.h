#ifndef MARTEN_IMAGELOADER_H
#define MARTEN_IMAGELOADER_H

#include <string>

#include "image/DecodedImage.h"

// The decoders a picture file can go to.
enum class ImageDecoder { TGA, BMP, PCX, SdlImage };

// Which decoder reads a file, chosen by its name as the engine does. The
// tests are on the name as written: case matters and the first match wins.
class ImageLoader {
public:
    // The utilities' texture loader: ".bmp" anywhere in the name goes to the
    // BMP reader, ".pcx" to the PCX reader, everything else to SDL_image.
    static ImageDecoder forUtilsTexture(const std::string& name);

    // Any picture the engine loads: as the utilities' loader, except that a
    // name ending ".tga" (font sheets) goes to the TGA loader.
    static ImageDecoder forAnyFile(const std::string& name);

    // Reads and decodes a file with the given decoder; never prints.
    static DecodedImage decode(ImageDecoder decoder, const std::string& path);

    // The decoder's short name: "tga", "bmp", "pcx" or "sdl_image".
    static const char* name(ImageDecoder decoder);
};

#endif
