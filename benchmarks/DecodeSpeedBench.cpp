// Decoding speed of the engine's picture decoders and of the SDL_image
// route's surface conversion, on pictures made here, beside memcpy of the
// decoded bytes, stb_image on the same files, and SDL_image's own load.
// Built by hand against build/, e.g.:
//   g++ -O2 -std=c++17 -Isrc benchmarks/DecodeSpeedBench.cpp build/libmarten_image.a \
//       $(pkg-config --cflags --libs SDL_image libpng) -lbenchmark -lpthread -o /tmp/decode_bench

#include <benchmark/benchmark.h>

#include <SDL/SDL.h>
#include <SDL/SDL_image.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_TGA
#define STBI_ONLY_BMP
#include <stb/stb_image.h>

#include "image/BmpDecoder.h"
#include "image/PcxDecoder.h"
#include "image/PngWriter.h"
#include "image/SdlSurfaceDecoder.h"
#include "image/TgaDecoder.h"

namespace {

// A picture with flat areas (runs for the RLE encoders), gradients and noise.
std::vector<uint8_t> makePicture(int w, int h, int channels) {
    std::vector<uint8_t> p(static_cast<size_t>(w) * h * channels);
    uint32_t seed = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* o = &p[(static_cast<size_t>(y) * w + x) * channels];
            const int band = (x / 64 + y / 64) % 3;
            seed = seed * 1664525u + 1013904223u;
            if (band == 0) {
                o[0] = 200; o[1] = 40; o[2] = 90;
            } else if (band == 1) {
                o[0] = static_cast<uint8_t>(x); o[1] = static_cast<uint8_t>(y); o[2] = static_cast<uint8_t>(x + y);
            } else {
                o[0] = seed >> 24; o[1] = seed >> 16; o[2] = seed >> 8;
            }
            // Alpha ramps from 0 to 255 across the row, like BenchData's version but without its
            // one-pixel-width guard.
            if (channels == 4) o[3] = static_cast<uint8_t>(x * 255 / (w - 1));
        }
    return p;
}

// Little-endian writers, as in BenchData.cpp.
void le16(std::vector<uint8_t>& f, unsigned v) { f.push_back(v & 255); f.push_back(v >> 8 & 255); }
void le32(std::vector<uint8_t>& f, uint32_t v) { le16(f, v & 0xffff); le16(f, v >> 16); }

std::vector<uint8_t> makeTGA(int w, int h, int channels, bool rle) {
    const std::vector<uint8_t> p = makePicture(w, h, channels);
    std::vector<uint8_t> f = {0, 0, static_cast<uint8_t>(rle ? 10 : 2), 0, 0, 0, 0, 0, 0, 0, 0, 0};
    le16(f, w); le16(f, h);
    f.push_back(static_cast<uint8_t>(channels * 8));
    // The descriptor is always zero here, so even 32-bit files declare no alpha bits.
    f.push_back(0);
    const size_t n = static_cast<size_t>(w) * h;
    auto put = [&](size_t i) { const uint8_t* s = &p[i * channels]; f.push_back(s[2]); f.push_back(s[1]); f.push_back(s[0]); if (channels == 4) f.push_back(s[3]); };
    auto same = [&](size_t a, size_t b) { return std::memcmp(&p[a * channels], &p[b * channels], channels) == 0; };
    if (!rle) { for (size_t i = 0; i < n; ++i) put(i); return f; }
    // Unlike BenchData's makeTGA, packets here run across row ends, treating the picture as one
    // pixel stream.
    size_t i = 0;
    while (i < n) {
        size_t run = 1;
        while (i + run < n && run < 128 && same(i, i + run)) ++run;
        if (run >= 2) { f.push_back(static_cast<uint8_t>(127 + run)); put(i); i += run; continue; }
        size_t lit = 1;
        while (i + lit < n && lit < 128 && !(i + lit + 1 < n && same(i + lit, i + lit + 1))) ++lit;
        f.push_back(static_cast<uint8_t>(lit - 1));
        for (size_t k = 0; k < lit; ++k) put(i + k);
        i += lit;
    }
    return f;
}

std::vector<uint8_t> makeBMP(int w, int h, int bits) {
    const std::vector<uint8_t> p = makePicture(w, h, 3);
    const size_t stride = (static_cast<size_t>(w) * bits + 31) / 32 * 4;
    const uint32_t paletteBytes = bits == 8 ? 1024 : 0;
    const uint32_t offset = 14 + 40 + paletteBytes;
    std::vector<uint8_t> f = {'B', 'M'};
    le32(f, offset + stride * h); le32(f, 0); le32(f, offset);
    le32(f, 40); le32(f, w); le32(f, h); le16(f, 1); le16(f, bits); le32(f, 0); le32(f, stride * h);
    le32(f, 2835); le32(f, 2835); le32(f, bits == 8 ? 256 : 0); le32(f, 0);
    // Palette entries are written in file order blue = i, green = 255 - i, red = i * 7, then a
    // zero byte.
    for (uint32_t i = 0; i < paletteBytes / 4; ++i) { f.push_back(i); f.push_back(255 - i); f.push_back(i * 7); f.push_back(0); }
    // Rows are written in picture order. The positive height in the header makes readers take the
    // first one as the bottom row.
    for (int y = 0; y < h; ++y) {
        const size_t start = f.size();
        for (int x = 0; x < w; ++x) {
            const uint8_t* s = &p[(static_cast<size_t>(y) * w + x) * 3];
            // An 8-bit pixel's index is red XOR green of the RGB picture.
            if (bits == 8) f.push_back(s[0] ^ s[1]);
            else { f.push_back(s[2]); f.push_back(s[1]); f.push_back(s[0]); }
        }
        f.resize(start + stride, 0);
    }
    return f;
}

std::vector<uint8_t> makePNG(int w, int h, int channels) {
    // A fixed path keyed only by channel count, so each call overwrites the last file with that
    // many channels.
    const std::string path = "/tmp/decode_bench_" + std::to_string(channels) + ".png";
    PngWriter::write(path, w, h, channels, makePicture(w, h, channels));
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file back. If it cannot be opened, the result is empty.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void perPixel(benchmark::State& state, int w, int h) {
    // Pixels per second, inverted: seconds per giga-pixel are ns per pixel.
    state.counters["ns/px"] = benchmark::Counter(1e-9 * static_cast<double>(state.iterations()) * w * h,
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Memcpy(benchmark::State& state) {
    const int side = state.range(0), channels = state.range(1);
    std::vector<uint8_t> a(static_cast<size_t>(side) * side * channels, 1);
    // The timing includes allocating and zero-filling b as well as the copy.
    for (auto _ : state) {
        std::vector<uint8_t> b(a.size());
        std::memcpy(b.data(), a.data(), a.size());
        benchmark::DoNotOptimize(b.data());
    }
    perPixel(state, side, side);
}

void BM_TGA(benchmark::State& state) {
    const int side = state.range(0), channels = state.range(1);
    const std::vector<uint8_t> f = makeTGA(side, side, channels, state.range(2) != 0);
    // The decoded result is destroyed each iteration, so freeing its pixels is timed too.
    // DoNotOptimize keeps the decode from being dropped.
    for (auto _ : state) benchmark::DoNotOptimize(decodeTGA(f.data(), f.size(), "bench.tga").pixels.data());
    perPixel(state, side, side);
}

void BM_StbTGA(benchmark::State& state) {
    const int side = state.range(0), channels = state.range(1);
    const std::vector<uint8_t> f = makeTGA(side, side, channels, state.range(2) != 0);
    for (auto _ : state) {
        int w, h, n;
        // A requested channel count of 0 keeps the file's own channels.
        stbi_uc* p = stbi_load_from_memory(f.data(), static_cast<int>(f.size()), &w, &h, &n, 0);
        benchmark::DoNotOptimize(p);
        stbi_image_free(p);
    }
    perPixel(state, side, side);
}

void BM_BMP(benchmark::State& state) {
    const int side = state.range(0);
    // range(1) is the bit depth, 24 or 8.
    const std::vector<uint8_t> f = makeBMP(side, side, state.range(1));
    for (auto _ : state) benchmark::DoNotOptimize(decodeBMP(f.data(), f.size(), "bench.bmp").pixels.data());
    perPixel(state, side, side);
}

void BM_StbBMP(benchmark::State& state) {
    const int side = state.range(0);
    const std::vector<uint8_t> f = makeBMP(side, side, state.range(1));
    for (auto _ : state) {
        int w, h, n;
        stbi_uc* p = stbi_load_from_memory(f.data(), static_cast<int>(f.size()), &w, &h, &n, 0);
        benchmark::DoNotOptimize(p);
        stbi_image_free(p);
    }
    perPixel(state, side, side);
}

SDL_Surface* loadPNG(const std::vector<uint8_t>& f) {
    // freesrc = 1 makes SDL_image close the memory stream. The const_cast is there because SDL 1.2
    // takes a non-const type name.
    return IMG_LoadTyped_RW(SDL_RWFromConstMem(f.data(), static_cast<int>(f.size())), 1, const_cast<char*>("PNG"));
}

// SDL_image's own load of a PNG, then the same with the conversion.
void BM_PngImgLoad(benchmark::State& state) {
    const int side = state.range(0);
    const std::vector<uint8_t> f = makePNG(side, side, state.range(1));
    // Load and free both fall inside the timed loop.
    for (auto _ : state) SDL_FreeSurface(loadPNG(f));
    perPixel(state, side, side);
}

void BM_PngImgLoadAndConvert(benchmark::State& state) {
    const int side = state.range(0);
    const std::vector<uint8_t> f = makePNG(side, side, state.range(1));
    for (auto _ : state) {
        SDL_Surface* s = loadPNG(f);
        benchmark::DoNotOptimize(decodeSurface(s).pixels.data());
        SDL_FreeSurface(s);
    }
    perPixel(state, side, side);
}

// The conversion alone, on one surface of each kind.
enum SurfaceKind { RGBA32, ARGB32, BGRA32, ABGR32, RGB24, BGR24, RGBX32, RGB565, RGB555, PAL8, KEYED24, KEYEDPAL8 };
const char* const kKindNames[] = {"RGBA32", "ARGB32", "BGRA32", "ABGR32", "RGB24", "BGR24",
                                  "RGBX32", "RGB565", "RGB555", "PAL8", "KEYED24", "KEYEDPAL8"};

// Masks as byte positions in memory (little-endian machine).
SDL_Surface* makeSurface(SurfaceKind kind, int side) {
    SDL_Surface* s = nullptr;
    switch (kind) {
    // Each mask picks one byte in memory: RGBA32 has red in byte 0 and alpha in byte 3.
    case RGBA32: s = SDL_CreateRGBSurface(SDL_SWSURFACE, side, side, 32, 0xff, 0xff00, 0xff0000, 0xff000000); break;
    case ARGB32: s = SDL_CreateRGBSurface(SDL_SWSURFACE, side, side, 32, 0xff00, 0xff0000, 0xff000000, 0xff); break;
    case BGRA32: s = SDL_CreateRGBSurface(SDL_SWSURFACE, side, side, 32, 0xff0000, 0xff00, 0xff, 0xff000000); break;
    case ABGR32: s = SDL_CreateRGBSurface(SDL_SWSURFACE, side, side, 32, 0xff000000, 0xff0000, 0xff00, 0xff); break;
    case RGB24: case KEYED24: s = SDL_CreateRGBSurface(SDL_SWSURFACE, side, side, 24, 0xff, 0xff00, 0xff0000, 0); break;
    case BGR24: s = SDL_CreateRGBSurface(SDL_SWSURFACE, side, side, 24, 0xff0000, 0xff00, 0xff, 0); break;
    // No alpha mask, so byte 3 of each pixel is padding.
    case RGBX32: s = SDL_CreateRGBSurface(SDL_SWSURFACE, side, side, 32, 0xff, 0xff00, 0xff0000, 0); break;
    case RGB565: s = SDL_CreateRGBSurface(SDL_SWSURFACE, side, side, 16, 0xf800, 0x07e0, 0x001f, 0); break;
    case RGB555: s = SDL_CreateRGBSurface(SDL_SWSURFACE, side, side, 16, 0x7c00, 0x03e0, 0x001f, 0); break;
    // Zero masks with 8 bits give a palettised surface.
    case PAL8: case KEYEDPAL8: s = SDL_CreateRGBSurface(SDL_SWSURFACE, side, side, 8, 0, 0, 0, 0); break;
    }
    uint32_t seed = 99;
    for (int y = 0; y < side; ++y) {
        uint8_t* row = static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
        // Only side × BytesPerPixel bytes of each row are filled, so pitch padding is left as SDL
        // created it.
        for (int i = 0; i < side * s->format->BytesPerPixel; ++i) { seed = seed * 1664525u + 1013904223u; row[i] = seed >> 24; }
    }
    if (kind == PAL8 || kind == KEYEDPAL8) {
        SDL_Color colors[256];
        // The palette is red = i, green = 255 - i, blue = i × 3 wrapped to a byte.
        for (int i = 0; i < 256; ++i) colors[i] = {static_cast<Uint8>(i), static_cast<Uint8>(255 - i), static_cast<Uint8>(i * 3), 0};
        SDL_SetColors(s, colors, 0, 256);
    }
    // Only pixels equal to 0x123456 are keyed. On the KEYEDPAL8 surface the key is palette index
    // 7.
    if (kind == KEYED24) SDL_SetColorKey(s, SDL_SRCCOLORKEY, 0x123456);
    if (kind == KEYEDPAL8) SDL_SetColorKey(s, SDL_SRCCOLORKEY, 7);
    return s;
}

void BM_ConvertSurface(benchmark::State& state) {
    const int side = state.range(0);
    const SurfaceKind kind = static_cast<SurfaceKind>(state.range(1));
    // The label shows the surface kind's name beside its numeric argument.
    state.SetLabel(kKindNames[kind]);
    // The surface is built once, outside timing, and freed after the loop.
    SDL_Surface* s = makeSurface(kind, side);
    for (auto _ : state) benchmark::DoNotOptimize(decodeSurface(s).pixels.data());
    SDL_FreeSurface(s);
    perPixel(state, side, side);
}

}  // namespace

// Sides of 2048 and 64 measure large and small pictures.
BENCHMARK(BM_Memcpy)->Args({2048, 3})->Args({2048, 4})->Args({64, 3})->Unit(benchmark::kMillisecond);
// side, channels, rle
BENCHMARK(BM_TGA)->Args({2048, 3, 0})->Args({2048, 4, 0})->Args({2048, 3, 1})->Args({2048, 4, 1})
    ->Args({64, 3, 0})->Args({64, 3, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StbTGA)->Args({2048, 3, 0})->Args({2048, 4, 0})->Args({2048, 3, 1})->Args({2048, 4, 1})
    ->Args({64, 3, 0})->Args({64, 3, 1})->Unit(benchmark::kMillisecond);
// side, bits
BENCHMARK(BM_BMP)->Args({2048, 24})->Args({2048, 8})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StbBMP)->Args({2048, 24})->Args({2048, 8})->Unit(benchmark::kMillisecond);
// side, channels
BENCHMARK(BM_PngImgLoad)->Args({2048, 3})->Args({2048, 4})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngImgLoadAndConvert)->Args({2048, 3})->Args({2048, 4})->Unit(benchmark::kMillisecond);
// One run per surface kind, 0 through KEYEDPAL8 (12 runs).
BENCHMARK(BM_ConvertSurface)->ArgsProduct({{2048}, benchmark::CreateDenseRange(0, KEYEDPAL8, 1)})
    ->Unit(benchmark::kMillisecond);

// Defines this program's own main, so the file builds as a separate program from BenchMain.cpp's
// runner.
BENCHMARK_MAIN();
