// Surface conversion of the SDL_image route: every kind of surface SDL can
// hand over, converted row by row, must give exactly what reading each pixel
// through SDL (its palette, or SDL_GetRGBA) gives.

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include <SDL/SDL.h>

#include "image/DecodedImage.h"
#include "image/SdlSurfaceDecoder.h"

namespace {

using Bytes = std::vector<uint8_t>;

Uint32 pixelAt(const SDL_Surface* s, int x, int y) {
    const int bytes = s->format->BytesPerPixel;
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * bytes;
    Uint32 value = 0;
    for (int i = 0; i < bytes; ++i)
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
        value = (value << 8) | p[i];
#else
        value |= static_cast<Uint32>(p[i]) << (8 * i);
#endif
    return value;
}

// One pixel at a time: palette entries (black past the palette's end), SDL's
// own reading otherwise, and the colour key made transparent.
Bytes referenceConversion(SDL_Surface* s) {
    SDL_PixelFormat* f = s->format;
    const bool keyed = (s->flags & SDL_SRCCOLORKEY) != 0;
    const bool alpha = f->Amask != 0 || keyed;
    Bytes out;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const Uint32 v = pixelAt(s, x, y);
            Uint8 r = 0, g = 0, b = 0, a = 255;
            if (f->palette) {
                if (v < static_cast<Uint32>(f->palette->ncolors)) {
                    r = f->palette->colors[v].r;
                    g = f->palette->colors[v].g;
                    b = f->palette->colors[v].b;
                }
            } else {
                SDL_GetRGBA(v, f, &r, &g, &b, &a);
            }
            if (keyed && v == f->colorkey) a = 0;
            out.insert(out.end(), {r, g, b});
            if (alpha) out.push_back(a);
        }
    return out;
}

struct SurfaceCase {
    const char* label;
    int depth;
    Uint32 r, g, b, a;  // masks as SDL_CreateRGBSurface takes them
    bool keyed;
    int paletteColors;  // entries set on a palettised surface
};

// Masks below are for a little-endian machine's memory order (red first in
// "RGBA" means red in the first byte); on a big-endian one the same masks
// are other layouts, equally worth checking.
const SurfaceCase kCases[] = {
    {"8-bit palette", 8, 0, 0, 0, 0, false, 256},
    {"8-bit palette, indices past its end", 8, 0, 0, 0, 0, false, 100},
    {"8-bit palette, colour key", 8, 0, 0, 0, 0, true, 256},
    {"15-bit 555", 16, 0x7c00, 0x03e0, 0x001f, 0, false, 0},
    {"16-bit 565", 16, 0xf800, 0x07e0, 0x001f, 0, false, 0},
    {"16-bit 565 BGR, colour key", 16, 0x001f, 0x07e0, 0xf800, 0, true, 0},
    {"16-bit 1555 alpha", 16, 0x7c00, 0x03e0, 0x001f, 0x8000, false, 0},
    {"16-bit 4444 alpha", 16, 0xf000, 0x0f00, 0x00f0, 0x000f, false, 0},
    {"24-bit RGB", 24, 0x0000ff, 0x00ff00, 0xff0000, 0, false, 0},
    {"24-bit BGR", 24, 0xff0000, 0x00ff00, 0x0000ff, 0, false, 0},
    {"24-bit GBR", 24, 0x00ff00, 0x0000ff, 0xff0000, 0, false, 0},
    {"24-bit RGB, colour key", 24, 0x0000ff, 0x00ff00, 0xff0000, 0, true, 0},
    {"24-bit, 4-bit channels", 24, 0xf00000, 0x0f0000, 0x00f000, 0, false, 0},
    {"32-bit RGBA", 32, 0x000000ff, 0x0000ff00, 0x00ff0000, 0xff000000, false, 0},
    {"32-bit ARGB", 32, 0x0000ff00, 0x00ff0000, 0xff000000, 0x000000ff, false, 0},
    {"32-bit BGRA", 32, 0x00ff0000, 0x0000ff00, 0x000000ff, 0xff000000, false, 0},
    {"32-bit ABGR", 32, 0xff000000, 0x00ff0000, 0x0000ff00, 0x000000ff, false, 0},
    {"32-bit RGBX", 32, 0x000000ff, 0x0000ff00, 0x00ff0000, 0, false, 0},
    {"32-bit BGRX", 32, 0x00ff0000, 0x0000ff00, 0x000000ff, 0, false, 0},
    {"32-bit XRGB", 32, 0x0000ff00, 0x00ff0000, 0xff000000, 0, false, 0},
    {"32-bit RGBX, colour key", 32, 0x000000ff, 0x0000ff00, 0x00ff0000, 0, true, 0},
    {"32-bit BGRA, colour key", 32, 0x00ff0000, 0x0000ff00, 0x000000ff, 0xff000000, true, 0},
    {"32-bit 2:10:10:10", 32, 0x3ff00000, 0x000ffc00, 0x000003ff, 0xc0000000, false, 0},
    {"32-bit 9-bit fields", 32, 0x000001ff, 0x0003fe00, 0x07fc0000, 0, false, 0},
};

TEST(SdlSurfaceDecoder, EverySurfaceKindConvertsLikeEachPixelRead) {
    std::mt19937 random(7);
    for (const SurfaceCase& c : kCases) {
        // Widths on both sides of the row loops' steps, with padded rows.
        for (const int width : {1, 4, 5, 6, 11, 37}) {
            SCOPED_TRACE(std::string(c.label) + ", width " + std::to_string(width));
            SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, width, 3, c.depth, c.r, c.g, c.b, c.a);
            ASSERT_NE(s, nullptr) << SDL_GetError();
            Uint8* bytes = static_cast<Uint8*>(s->pixels);
            for (int i = 0; i < s->pitch * s->h; ++i) bytes[i] = static_cast<Uint8>(random());
            if (s->format->palette) {
                SDL_Color colors[256];
                for (SDL_Color& color : colors)
                    color = {static_cast<Uint8>(random()), static_cast<Uint8>(random()),
                             static_cast<Uint8>(random()), 0};
                SDL_SetColors(s, colors, 0, 256);
                s->format->palette->ncolors = c.paletteColors;
            }
            if (c.keyed) {
                // A colour that is in the picture, at the start and the end.
                const Uint32 key = pixelAt(s, 0, 1);
                std::memcpy(bytes + 2 * s->pitch + (width - 1) * s->format->BytesPerPixel, bytes + s->pitch,
                            s->format->BytesPerPixel);
                SDL_SetColorKey(s, SDL_SRCCOLORKEY, key);
            }
            const DecodedImage image = decodeSurface(s);
            const Bytes expected = referenceConversion(s);
            SDL_FreeSurface(s);
            ASSERT_TRUE(image.error.empty()) << image.error;
            EXPECT_EQ(image.width, width);
            EXPECT_EQ(image.height, 3);
            EXPECT_EQ(image.channels, (c.a != 0 || c.keyed) ? 4 : 3);
            EXPECT_FALSE(image.bottomRowFirst);
            EXPECT_EQ(image.pixels, expected);
        }
    }
}

}  // namespace
