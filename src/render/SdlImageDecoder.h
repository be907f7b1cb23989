#ifndef MARTEN_SDLIMAGEDECODER_H
#define MARTEN_SDLIMAGEDECODER_H

#include <string>

#include "render/DecodedImage.h"

struct SDL_Surface;

// Turns what SDL_image reads (PNG and the rest) into tightly packed 8-bit
// RGB or RGBA rows, top row first, whatever the surface's layout: palettes,
// colour keys, 16-bit formats, BGR byte order and padded rows included. Needs
// no video mode.
class SdlImageDecoder {
public:
    // Decodes a file with IMG_Load; never prints. On failure the error holds
    // SDL's reason.
    static DecodedImage decodeFile(const std::string& path);

    // Converts a surface; the caller keeps (and frees) it. RGBA when the
    // surface has an alpha channel or a colour key, RGB otherwise.
    static DecodedImage decodeSurface(SDL_Surface* surface);
};

#endif
