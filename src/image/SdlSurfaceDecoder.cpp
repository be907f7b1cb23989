#include "image/SdlSurfaceDecoder.h"

#include <cstring>

#include <SDL/SDL.h>
#include <SDL/SDL_image.h>

#include "image/FileBytes.h"
#include "image/ImageSniffer.h"

namespace {

Uint32 readPixel(const Uint8* p, int bytesPerPixel) {
    switch (bytesPerPixel) {
    case 1:
        return p[0];
    case 2: {
        Uint16 v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    case 3:
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
        return (static_cast<Uint32>(p[0]) << 16) | (static_cast<Uint32>(p[1]) << 8) | p[2];
#else
        return p[0] | (static_cast<Uint32>(p[1]) << 8) | (static_cast<Uint32>(p[2]) << 16);
#endif
    default: {
        Uint32 v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    }
}

}  // namespace

namespace {

// Reads a file, checks its structure and hands it to SDL's decoder for the
// format found: SDL_image's, or SDL's own bitmap reader when only Windows
// bitmaps will do. Null with the reason otherwise.
SDL_Surface* loadChecked(const std::string& path, bool bitmapOnly, std::string* why) {
    std::string reason;
    std::vector<uint8_t> bytes;
    SDL_Surface* surface = nullptr;
    if (!readFileBytes(path, bytes, bitmapOnly ? kMaxBMPFileBytes : kMaxSdlImageFileBytes)) {
        reason = "not a readable picture file of a usable size";
    } else {
        const ImageSniff sniff = ImageSniffer::check(bytes.data(), bytes.size(), path);
        SDL_RWops* stream = nullptr;
        if (bitmapOnly && sniff.format != ImageFormat::BMP) reason = "not a Windows bitmap";
        else if (!sniff.ok()) reason = sniff.problem;
        else stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        // Typed, so that SDL_image runs only the decoder whose structure was checked.
        if (stream) surface = bitmapOnly ? SDL_LoadBMP_RW(stream, 1)
                                         : IMG_LoadTyped_RW(stream, 1, const_cast<char*>(sniff.type));
        if (!surface && reason.empty()) {
            const char* error = SDL_GetError();  // IMG_GetError is SDL's error too
            reason = error && *error ? error : "SDL could not decode it";
        }
    }
    if (why) *why = reason;
    return surface;
}

DecodedImage decodeChecked(const std::string& path, bool bitmapOnly, const std::string& failure) {
    std::string reason;
    SDL_Surface* surface = loadChecked(path, bitmapOnly, &reason);
    if (!surface) {
        DecodedImage image;
        image.error = failure + path;
        if (!reason.empty()) image.error += " (" + reason + ")";
        return image;
    }
    DecodedImage image = decodeSurface(surface);
    SDL_FreeSurface(surface);
    return image;
}

}  // namespace

SDL_Surface* loadCheckedSurface(const std::string& path, std::string* why) { return loadChecked(path, false, why); }

DecodedImage decodeSdlImageFile(const std::string& path) {
    return decodeChecked(path, false, "Failed to load the image: ");
}

DecodedImage decodeSdlBmpFile(const std::string& path) {
    // SDL's own reader takes Windows bitmaps only: anything else is refused
    // before it, like a damaged bitmap.
    return decodeChecked(path, true, "Failed loading ");
}

DecodedImage decodeSurface(SDL_Surface* surface) {
    DecodedImage image;
    if (!surface || !surface->format || surface->w <= 0 || surface->h <= 0) {
        image.error = "empty or invalid surface";
        return image;
    }
    const SDL_PixelFormat* format = surface->format;
    const int bytesPerPixel = format->BytesPerPixel;
    // Bit-packed surfaces (fewer than 8 bits a pixel) are not laid out a byte
    // or more per pixel; SDL_image expands what it reads to 8 bits anyway.
    if (bytesPerPixel < 1 || bytesPerPixel > 4 || format->BitsPerPixel < 8 ||
        (bytesPerPixel == 1 && !format->palette)) {
        image.error = "unsupported surface pixel format";
        return image;
    }
    if (!imageSizeAcceptable(surface->w, surface->h)) {
        image.error = "image too large";
        return image;
    }
    const bool colorKeyed = (surface->flags & SDL_SRCCOLORKEY) != 0;
    const int channels = (format->Amask != 0 || colorKeyed) ? 4 : 3;

    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
        image.error = "cannot lock surface";
        return image;
    }
    image.width = surface->w;
    image.height = surface->h;
    image.channels = channels;
    image.bottomRowFirst = false;
    image.pixels.resize(image.rowBytes() * static_cast<size_t>(image.height));
    const Uint8* base = static_cast<const Uint8*>(surface->pixels);
    Uint8* out = image.pixels.data();
    for (int y = 0; y < surface->h; ++y) {
        const Uint8* row = base + static_cast<size_t>(y) * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            const Uint32 value = readPixel(row + static_cast<size_t>(x) * bytesPerPixel, bytesPerPixel);
            Uint8 r = 0, g = 0, b = 0, a = 255;
            if (format->palette) {
                // A damaged file may hold indices past the end of its palette.
                if (value < static_cast<Uint32>(format->palette->ncolors)) {
                    const SDL_Color& c = format->palette->colors[value];
                    r = c.r;
                    g = c.g;
                    b = c.b;
                }
            } else {
                // Widens short channels (16-bit formats) to eight bits.
                SDL_GetRGBA(value, const_cast<SDL_PixelFormat*>(format), &r, &g, &b, &a);
            }
            if (colorKeyed && value == format->colorkey) a = 0;
            *out++ = r;
            *out++ = g;
            *out++ = b;
            if (channels == 4) *out++ = a;
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return image;
}
