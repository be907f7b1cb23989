#ifndef MARTEN_SDLSURFACEDECODER_H
#define MARTEN_SDLSURFACEDECODER_H

#include <string>

#include "image/DecodedImage.h"

struct SDL_Surface;

// Turns what SDL reads (SDL_image's PNG and the rest, SDL's own BMP reader)
// into tightly packed 8-bit RGB or RGBA rows, top row first, whatever the
// surface's layout: palettes, colour keys, 16-bit formats, BGR byte order and
// padded rows included. Needs no video mode; never prints.

// Converts a surface; the caller keeps (and frees) it. RGBA when the surface
// has an alpha channel or a colour key, RGB otherwise.
DecodedImage decodeSurface(SDL_Surface* surface);

// Reads a file whose structure ImageSniffer accepts and decodes it with
// SDL_image's decoder for that format; null with the reason otherwise. The
// caller frees the surface.
SDL_Surface* loadCheckedSurface(const std::string& path, std::string* why);

// Decodes a file through loadCheckedSurface. On failure the error holds SDL's reason.
DecodedImage decodeSdlImageFile(const std::string& path);

// Decodes a file with SDL's own BMP reader (SDL_LoadBMP). On failure the
// error holds SDL's reason.
DecodedImage decodeSdlBmpFile(const std::string& path);

#endif
