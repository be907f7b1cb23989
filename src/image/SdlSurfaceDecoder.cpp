#include "image/SdlSurfaceDecoder.h"

#include <cstring>

#include <SDL/SDL.h>
#include <SDL/SDL_image.h>

#include "image/FileBytes.h"
#include "image/ImageSniffer.h"
#include "image/RedBlueSwap.h"

namespace {
// The colour a surface's colour key makes transparent; the browser's SDL
// keeps none (its surfaces carry their alpha instead).
// The browser's SDL hands loaded pictures over with their pixels already in
// memory and their canvas gone: locking them again would fail.
bool needsLock(SDL_Surface* surface) {
#ifdef __EMSCRIPTEN__
    (void)surface;
    return false;
#else
    return SDL_MUSTLOCK(surface);
#endif
}

Uint32 colorKeyOf(const SDL_PixelFormat* format) {
#ifdef __EMSCRIPTEN__
    (void)format;
    return 0;
#else
    return format->colorkey;
#endif
}
}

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

// The conversion of one surface: a lookup table per channel, filled by
// SDL_GetRGBA itself, so that every fast path widens short channels exactly
// as SDL does.
struct Conversion {
    const SDL_PixelFormat* format;
    int bytesPerPixel;
    int channels;
    bool colorKeyed;
    Uint32 colorKey;
    Uint8 table[4][256];  // red, green, blue, alpha by the channel's field value
    Uint32 mask[4];
    Uint8 shift[4];
};

// True when every channel's field holds at most eight bits, so that the
// tables cover it.
bool fillTables(Conversion& c) {
    const SDL_PixelFormat* f = c.format;
    const Uint32 masks[4] = {f->Rmask, f->Gmask, f->Bmask, f->Amask};
    const Uint8 shifts[4] = {f->Rshift, f->Gshift, f->Bshift, f->Ashift};
    for (int k = 0; k < 4; ++k) {
        if (shifts[k] > 31 || (masks[k] >> shifts[k]) > 255 || ((masks[k] >> shifts[k]) << shifts[k]) != masks[k])
            return false;
        c.mask[k] = masks[k];
        c.shift[k] = shifts[k];
        for (Uint32 v = 0; v <= (masks[k] >> shifts[k]); ++v) {
            Uint8 rgba[4];
            SDL_GetRGBA(v << shifts[k], const_cast<SDL_PixelFormat*>(f), &rgba[0], &rgba[1], &rgba[2], &rgba[3]);
            c.table[k][v] = rgba[k];
        }
    }
    return true;
}

// The memory byte holding an 8-bit channel whose table changes nothing, or -1.
int plainByte(const Conversion& c, int k) {
    if (c.mask[k] != (Uint32(0xff) << c.shift[k]) || c.shift[k] % 8 != 0 || c.shift[k] / 8 >= c.bytesPerPixel)
        return -1;
    for (int v = 0; v < 256; ++v)
        if (c.table[k][v] != v) return -1;
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
    return c.bytesPerPixel - 1 - c.shift[k] / 8;
#else
    return c.shift[k] / 8;
#endif
}

// 24- and 32-bit surfaces with whole-byte channels: bytes picked from each
// pixel; whole rows copied or swapped for R, G, B(, A) and B, G, R(, A).
template <int BytesPerPixel, int Channels, bool ColorKeyed>
void convertBytes(const Conversion& c, const int offsets[4], const Uint8* row, Uint8* out, int width) {
    if (!ColorKeyed && BytesPerPixel == Channels && offsets[0] == 0 && offsets[1] == 1 && offsets[2] == 2 &&
        (Channels == 3 || offsets[3] == 3)) {
        std::memcpy(out, row, static_cast<size_t>(width) * Channels);
        return;
    }
    if (!ColorKeyed && BytesPerPixel == Channels && offsets[0] == 2 && offsets[1] == 1 && offsets[2] == 0 &&
        (Channels == 3 || offsets[3] == 3)) {
        if (Channels == 4) swapRedBlue32(out, row, static_cast<size_t>(width));
        else swapRedBlue24(out, row, static_cast<size_t>(width));
        return;
    }
    const int r = offsets[0], g = offsets[1], b = offsets[2], a = offsets[3];
    const Uint8 opaque = c.table[3][0];
    for (int x = 0; x < width; ++x, row += BytesPerPixel, out += Channels) {
        out[0] = row[r];
        out[1] = row[g];
        out[2] = row[b];
        if (Channels == 4) {
            out[3] = a >= 0 ? row[a] : opaque;
            if (ColorKeyed && readPixel(row, BytesPerPixel) == c.colorKey) out[3] = 0;
        }
    }
}

// Any surface whose channel fields the tables cover (15- and 16-bit ones).
template <int BytesPerPixel, int Channels>
void convertTables(const Conversion& c, const Uint8* row, Uint8* out, int width) {
    for (int x = 0; x < width; ++x, row += BytesPerPixel, out += Channels) {
        const Uint32 value = readPixel(row, BytesPerPixel);
        out[0] = c.table[0][(value & c.mask[0]) >> c.shift[0]];
        out[1] = c.table[1][(value & c.mask[1]) >> c.shift[1]];
        out[2] = c.table[2][(value & c.mask[2]) >> c.shift[2]];
        if (Channels == 4)
            out[3] = c.colorKeyed && value == c.colorKey ? 0 : c.table[3][(value & c.mask[3]) >> c.shift[3]];
    }
}

// 8-bit palettised surfaces: one table of all 256 indices, black past the
// palette's end (a damaged file may hold such indices), the colour key's
// alpha already cleared.
template <int Channels>
void convertIndexed(const Uint8 (*colors)[4], const Uint8* row, Uint8* out, int width) {
    for (int x = 0; x < width; ++x, out += Channels) {
        const Uint8* color = colors[row[x]];
        out[0] = color[0];
        out[1] = color[1];
        out[2] = color[2];
        if (Channels == 4) out[3] = color[3];
    }
}

// What the fast paths leave over (a palette on a surface wider than a byte,
// a channel wider than eight bits): SDL's own call for every pixel.
void convertEachPixel(const Conversion& c, const Uint8* row, Uint8* out, int width) {
    const SDL_PixelFormat* format = c.format;
    for (int x = 0; x < width; ++x) {
        const Uint32 value = readPixel(row + static_cast<size_t>(x) * c.bytesPerPixel, c.bytesPerPixel);
        Uint8 r = 0, g = 0, b = 0, a = 255;
        if (format->palette) {
            if (value < static_cast<Uint32>(format->palette->ncolors)) {
                const SDL_Color& color = format->palette->colors[value];
                r = color.r;
                g = color.g;
                b = color.b;
            }
        } else {
            SDL_GetRGBA(value, const_cast<SDL_PixelFormat*>(format), &r, &g, &b, &a);
        }
        if (c.colorKeyed && value == c.colorKey) a = 0;
        *out++ = r;
        *out++ = g;
        *out++ = b;
        if (c.channels == 4) *out++ = a;
    }
}

template <int BytesPerPixel, int Channels>
void convertRowsBytes(const Conversion& c, const int offsets[4], const Uint8* base, int pitch, Uint8* out, int width,
                      int height) {
    const size_t rowBytes = static_cast<size_t>(width) * Channels;
    for (int y = 0; y < height; ++y, out += rowBytes) {
        const Uint8* row = base + static_cast<size_t>(y) * pitch;
        if (c.colorKeyed) convertBytes<BytesPerPixel, Channels, true>(c, offsets, row, out, width);
        else convertBytes<BytesPerPixel, Channels, false>(c, offsets, row, out, width);
    }
}

template <int BytesPerPixel>
void convertRowsTables(const Conversion& c, const Uint8* base, int pitch, Uint8* out, int width, int height) {
    const size_t rowBytes = static_cast<size_t>(width) * c.channels;
    for (int y = 0; y < height; ++y, out += rowBytes) {
        const Uint8* row = base + static_cast<size_t>(y) * pitch;
        if (c.channels == 4) convertTables<BytesPerPixel, 4>(c, row, out, width);
        else convertTables<BytesPerPixel, 3>(c, row, out, width);
    }
}

// Converts every row of a locked surface into `out`, tightly packed.
void convertSurface(Conversion& c, const SDL_Surface* surface, Uint8* out) {
    const Uint8* base = static_cast<const Uint8*>(surface->pixels);
    const int width = surface->w, height = surface->h, pitch = surface->pitch;
    const size_t rowBytes = static_cast<size_t>(width) * c.channels;
    const SDL_Palette* palette = c.format->palette;
    if (palette && c.bytesPerPixel == 1) {
        Uint8 colors[256][4] = {};
        for (int i = 0; i < 256; ++i) {
            if (i < palette->ncolors) {
                colors[i][0] = palette->colors[i].r;
                colors[i][1] = palette->colors[i].g;
                colors[i][2] = palette->colors[i].b;
            }
            colors[i][3] = c.colorKeyed && c.colorKey == static_cast<Uint32>(i) ? 0 : 255;
        }
        for (int y = 0; y < height; ++y, out += rowBytes) {
            const Uint8* row = base + static_cast<size_t>(y) * pitch;
            if (c.channels == 4) convertIndexed<4>(colors, row, out, width);
            else convertIndexed<3>(colors, row, out, width);
        }
        return;
    }
    if (!palette && fillTables(c)) {
        const int offsets[4] = {plainByte(c, 0), plainByte(c, 1), plainByte(c, 2),
                                c.mask[3] ? plainByte(c, 3) : -1};
        const bool plain = offsets[0] >= 0 && offsets[1] >= 0 && offsets[2] >= 0 && (offsets[3] >= 0 || !c.mask[3]);
        if (plain && c.bytesPerPixel == 3) {
            if (c.channels == 4) convertRowsBytes<3, 4>(c, offsets, base, pitch, out, width, height);
            else convertRowsBytes<3, 3>(c, offsets, base, pitch, out, width, height);
            return;
        }
        if (plain && c.bytesPerPixel == 4) {
            if (c.channels == 4) convertRowsBytes<4, 4>(c, offsets, base, pitch, out, width, height);
            else convertRowsBytes<4, 3>(c, offsets, base, pitch, out, width, height);
            return;
        }
        switch (c.bytesPerPixel) {
        case 1: convertRowsTables<1>(c, base, pitch, out, width, height); return;
        case 2: convertRowsTables<2>(c, base, pitch, out, width, height); return;
        case 3: convertRowsTables<3>(c, base, pitch, out, width, height); return;
        default: convertRowsTables<4>(c, base, pitch, out, width, height); return;
        }
    }
    for (int y = 0; y < height; ++y, out += rowBytes)
        convertEachPixel(c, base + static_cast<size_t>(y) * pitch, out, width);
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
    const size_t maxBytes = bitmapOnly ? kMaxBMPFileBytes : kMaxSdlImageFileBytes;
    FileProblem problem = FileProblem::None;
    if (!readFileBytes(path, bytes, maxBytes, &problem)) {
        reason = problem == FileProblem::TooLarge     ? "too large: more than " + std::to_string(maxBytes) + " bytes"
                 : problem == FileProblem::NotRegular ? "not a regular file"
                 : problem == FileProblem::Missing    ? "no such file"
                                                      : "the file could not be read";
    } else {
        const ImageSniff sniff = ImageSniffer::check(bytes.data(), bytes.size(), path);
        SDL_RWops* stream = nullptr;
        if (bitmapOnly && sniff.format != ImageFormat::BMP) reason = "not a Windows bitmap";
        else if (!sniff.ok()) reason = sniff.problem;
        else stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        // Typed, so that SDL_image runs only the decoder whose structure was checked.
#ifdef __EMSCRIPTEN__
        // The browser's SDL_image decodes what the sniffer let through by its bytes.
        if (stream) surface = bitmapOnly ? SDL_LoadBMP_RW(stream, 1) : IMG_Load_RW(stream, 1);
#else
        if (stream) surface = bitmapOnly ? SDL_LoadBMP_RW(stream, 1)
                                         : IMG_LoadTyped_RW(stream, 1, const_cast<char*>(sniff.type));
#endif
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

    const bool lock = needsLock(surface);
    if (lock && SDL_LockSurface(surface) != 0) {
        image.error = "cannot lock surface";
        return image;
    }
    image.width = surface->w;
    image.height = surface->h;
    image.channels = channels;
    image.bottomRowFirst = false;
    image.pixels.resize(image.rowBytes() * static_cast<size_t>(image.height));
    Conversion conversion{format, bytesPerPixel, channels, colorKeyed, colorKeyOf(format), {}, {}, {}};
    convertSurface(conversion, surface, image.pixels.data());
    if (lock) SDL_UnlockSurface(surface);
    return image;
}
