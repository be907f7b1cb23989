// Picture decoding: the engine's TGA, BMP and PCX decoders against
// stb_image (TGA and BMP), SDL_image 1.2 with the conversion to packed RGB(A)
// rows the engine uploads (all three), and memcpy of the decoded bytes (the
// physical limit), all on the same bytes in memory. Also the SDL_image route:
// the engine's surface conversion against SDL_ConvertSurface on what
// SDL_image loaded, and against the load itself (PNG).
#include <benchmark/benchmark.h>

#include <SDL/SDL.h>
#include <SDL/SDL_image.h>
#include <stb/stb_image.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchData.h"
#include "Compare.h"
#include "image/BmpDecoder.h"
#include "image/PcxDecoder.h"
#include "image/SdlSurfaceDecoder.h"
#include "image/TgaDecoder.h"

using benchdata::Bytes;

namespace {

enum class Kind { TGA, BMP, PCX, PNG };

struct Case {
    std::string id;      // in run names
    std::string label;   // in compare lines
    Kind kind;
    std::function<Bytes()> make;
    bool big;            // ms rather than us
};

// Each input is made on first use and kept for the rest of the run.
const Bytes& input(const Case& c) {
    static std::map<std::string, std::unique_ptr<Bytes>> made;
    auto& slot = made[c.id];
    if (!slot) slot = std::make_unique<Bytes>(c.make());
    return *slot;
}

DecodedImage decodeOurs(Kind kind, const Bytes& f) {
    switch (kind) {
    case Kind::TGA: return decodeTGA(f.data(), f.size(), "bench.tga");
    case Kind::BMP: return decodeBMP(f.data(), f.size(), "bench.bmp");
    case Kind::PCX: return decodePCX(f.data(), f.size(), "bench.pcx");
    case Kind::PNG: break;
    }
    return DecodedImage();
}

// As IMG_Load("name.tga") does: SDL_image finds TGA only by the file's
// extension (the format has no signature), so the type is always given.
const char* typeName(Kind kind) {
    switch (kind) {
    case Kind::TGA: return "TGA";
    case Kind::BMP: return "BMP";
    case Kind::PCX: return "PCX";
    case Kind::PNG: break;
    }
    return "PNG";
}

SDL_Surface* imgLoad(const Bytes& f, Kind kind) {
    return IMG_LoadTyped_RW(SDL_RWFromConstMem(f.data(), static_cast<int>(f.size())), 1,
                            const_cast<char*>(typeName(kind)));
}

// What a program on SDL alone does to get packed rows: convert to 24- or
// 32-bit R, G, B(, A) in memory order, then copy the rows out of the pitch.
std::vector<uint8_t> sdlPack(SDL_Surface* s, int channels) {
    SDL_PixelFormat format = {};
    format.BitsPerPixel = static_cast<Uint8>(channels * 8);
    format.BytesPerPixel = static_cast<Uint8>(channels);
    format.Rmask = 0x000000ff;
    format.Gmask = 0x0000ff00;
    format.Bmask = 0x00ff0000;
    format.Amask = channels == 4 ? 0xff000000u : 0;
    format.Rshift = 0;
    format.Gshift = 8;
    format.Bshift = 16;
    format.Ashift = channels == 4 ? 24 : 0;
    format.alpha = 255;
    SDL_Surface* c = SDL_ConvertSurface(s, &format, SDL_SWSURFACE);
    std::vector<uint8_t> out(static_cast<size_t>(s->w) * s->h * channels);
    if (!c) return out;
    SDL_LockSurface(c);
    const size_t row = static_cast<size_t>(s->w) * channels;
    for (int y = 0; y < s->h; ++y)
        std::memcpy(out.data() + y * row, static_cast<const uint8_t*>(c->pixels) + static_cast<size_t>(y) * c->pitch,
                    row);
    SDL_UnlockSurface(c);
    SDL_FreeSurface(c);
    return out;
}

void perPixel(benchmark::State& state, int w, int h) {
    state.counters["px"] = static_cast<double>(w) * h;
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(w) * h);
}

// The engine's decoder.
void runOurs(benchmark::State& state, const Case& c) {
    const Bytes& f = input(c);
    const DecodedImage probe = decodeOurs(c.kind, f);
    if (probe.empty()) return state.SkipWithError(("ours refuses it: " + probe.error).c_str());
    for (auto _ : state) benchmark::DoNotOptimize(decodeOurs(c.kind, f).pixels.data());
    perPixel(state, probe.width, probe.height);
}

// Copying the decoded bytes into a fresh buffer (not zeroed first), as a
// decoder must fill one.
void runMemcpy(benchmark::State& state, const Case& c) {
    const DecodedImage probe = decodeOurs(c.kind, input(c));
    if (probe.empty()) return state.SkipWithError("ours refuses it");
    for (auto _ : state) {
        std::unique_ptr<uint8_t[]> copy(new uint8_t[probe.pixels.size()]);
        std::memcpy(copy.get(), probe.pixels.data(), probe.pixels.size());
        benchmark::DoNotOptimize(copy.get());
    }
    perPixel(state, probe.width, probe.height);
}

void runStb(benchmark::State& state, const Case& c) {
    const Bytes& f = input(c);
    int w = 0, h = 0, n = 0;
    stbi_uc* probe = stbi_load_from_memory(f.data(), static_cast<int>(f.size()), &w, &h, &n, 0);
    if (!probe) return state.SkipWithError((std::string("stb_image refuses it: ") + stbi_failure_reason()).c_str());
    stbi_image_free(probe);
    for (auto _ : state) {
        stbi_uc* p = stbi_load_from_memory(f.data(), static_cast<int>(f.size()), &w, &h, &n, 0);
        benchmark::DoNotOptimize(p);
        stbi_image_free(p);
    }
    perPixel(state, w, h);
}

// SDL_image's load, then SDL's conversion to the packed rows the engine makes.
void runSdl(benchmark::State& state, const Case& c) {
    const Bytes& f = input(c);
    SDL_Surface* probe = imgLoad(f, c.kind);
    if (!probe) return state.SkipWithError((std::string("SDL_image refuses it: ") + IMG_GetError()).c_str());
    const int channels = c.kind == Kind::PNG ? decodeSurface(probe).channels : decodeOurs(c.kind, f).channels;
    const int w = probe->w, h = probe->h;
    SDL_FreeSurface(probe);
    for (auto _ : state) {
        SDL_Surface* s = imgLoad(f, c.kind);
        benchmark::DoNotOptimize(sdlPack(s, channels).data());
        SDL_FreeSurface(s);
    }
    perPixel(state, w, h);
}

// SDL_image's load, then the engine's conversion (the engine's SDL_image route).
void runOursViaSdl(benchmark::State& state, const Case& c) {
    const Bytes& f = input(c);
    SDL_Surface* probe = imgLoad(f, c.kind);
    if (!probe) return state.SkipWithError((std::string("SDL_image refuses it: ") + IMG_GetError()).c_str());
    const int w = probe->w, h = probe->h;
    SDL_FreeSurface(probe);
    for (auto _ : state) {
        SDL_Surface* s = imgLoad(f, c.kind);
        benchmark::DoNotOptimize(decodeSurface(s).pixels.data());
        SDL_FreeSurface(s);
    }
    perPixel(state, w, h);
}

// SDL_image's load alone.
void runImgLoad(benchmark::State& state, const Case& c) {
    const Bytes& f = input(c);
    int w = 0, h = 0;
    for (auto _ : state) {
        SDL_Surface* s = imgLoad(f, c.kind);
        if (!s) return state.SkipWithError("SDL_image refuses it");
        w = s->w;
        h = s->h;
        SDL_FreeSurface(s);
    }
    perPixel(state, w, h);
}

// The engine's conversion alone, of the surface SDL_image loaded.
void runConvertOnly(benchmark::State& state, const Case& c) {
    SDL_Surface* s = imgLoad(input(c), c.kind);
    if (!s) return state.SkipWithError("SDL_image refuses it");
    for (auto _ : state) benchmark::DoNotOptimize(decodeSurface(s).pixels.data());
    perPixel(state, s->w, s->h);
    SDL_FreeSurface(s);
}

// Files written by ImageMagick from one of our pictures, when it is there
// (the PCX files on this machine are none; a second writer keeps ours honest).
Bytes imageMagickFile(const std::string& name, const std::string& type) {
    const char* convert = "/usr/bin/convert";
    if (access(convert, X_OK) != 0) return {};
    const std::string source = benchdata::writeScratch("im_source.tga", benchdata::makeTGA(2048, 2048, 3, false));
    const std::string out = benchdata::scratchDir() + "/" + name;
    const std::string command =
        std::string(convert) + " " + source + " " + type + " " + out + " >/dev/null 2>&1";
    if (access(out.c_str(), R_OK) != 0 && std::system(command.c_str()) != 0) return {};
    return benchdata::readFile(out);
}

std::vector<Case> cases() {
    using namespace benchdata;
    std::vector<Case> all = {
        {"tga24_2048", "TGA 24-bit 2048x2048", Kind::TGA, [] { return makeTGA(2048, 2048, 3, false); }, true},
        {"tga32_2048", "TGA 32-bit 2048x2048", Kind::TGA, [] { return makeTGA(2048, 2048, 4, false); }, true},
        {"tga24rle_2048", "TGA 24-bit RLE 2048x2048", Kind::TGA, [] { return makeTGA(2048, 2048, 3, true); }, true},
        {"tga32rle_2048", "TGA 32-bit RLE 2048x2048", Kind::TGA, [] { return makeTGA(2048, 2048, 4, true); }, true},
        {"bmp24_2048", "BMP 24-bit 2048x2048", Kind::BMP, [] { return makeBMP(2048, 2048, 24, false); }, true},
        {"bmp8_2048", "BMP 8-bit palette 2048x2048", Kind::BMP, [] { return makeBMP(2048, 2048, 8, false); }, true},
        {"bmprle8_2048", "BMP RLE8 2048x2048", Kind::BMP, [] { return makeBMP(2048, 2048, 8, true); }, true},
        {"pcx8_2048", "PCX 8-bit 2048x2048", Kind::PCX, [] { return makePCX(2048, 2048, 8); }, true},
        {"pcx24_2048", "PCX 24-bit 2048x2048", Kind::PCX, [] { return makePCX(2048, 2048, 24); }, true},
        {"tga24_64", "TGA 24-bit 64x64", Kind::TGA, [] { return makeTGA(64, 64, 3, false); }, false},
        {"tga24rle_64", "TGA 24-bit RLE 64x64", Kind::TGA, [] { return makeTGA(64, 64, 3, true); }, false},
        {"png24_2048", "PNG RGB 2048x2048", Kind::PNG, [] { return makePNG(2048, 2048, 3); }, true},
        {"png32_2048", "PNG RGBA 2048x2048", Kind::PNG, [] { return makePNG(2048, 2048, 4); }, true},
    };
    if (access("/usr/bin/convert", X_OK) == 0) {
        all.push_back({"pcx8_im_2048", "PCX 8-bit 2048x2048 (ImageMagick)", Kind::PCX,
                       [] { return imageMagickFile("im8.pcx", "-type Palette"); }, true});
        all.push_back({"pcx24_im_2048", "PCX 24-bit 2048x2048 (ImageMagick)", Kind::PCX,
                       [] { return imageMagickFile("im24.pcx", "-type TrueColor"); }, true});
    }
    // The pictures the generator writes into Data/, and real ones from Debian packages.
    const std::string data = sourceDir() + "/Data/";
    const struct {
        const char* id;
        std::string path;
        Kind kind;
    } files[] = {
        {"data_font_tga", data + "Font/font.tga", Kind::TGA},
        {"data_crusader_tga", data + "Models/crusader.tga", Kind::TGA},
        {"data_hobgoblin_bmp", data + "Models/MD2/hobgoblin.bmp", Kind::BMP},
        {"real_duckCM_tga", "/usr/share/assimp/models/Collada/duckCM.tga", Kind::TGA},
        {"real_holygrail_tga", "/usr/share/assimp/models/SMD/holygrail.tga", Kind::TGA},
        {"real_top_tga", "/usr/share/assimp/models/X/top.tga", Kind::TGA},
        {"real_sydney_bmp", "/usr/share/assimp/models/MD2/sydney.bmp", Kind::BMP},
        {"real_faerie2_bmp", "/usr/share/assimp/models/MD2/faerie2.bmp", Kind::BMP},
    };
    for (const auto& f : files) {
        if (access(f.path.c_str(), R_OK) != 0) continue;
        const std::string path = f.path;
        const std::string shortName = path.substr(path.rfind('/') + 1);
        all.push_back({f.id, std::string(f.id).substr(0, 4) == "data" ? "Data/ " + shortName : shortName, f.kind,
                       [path] { return readFile(path); }, false});
    }
    return all;
}

void compare(const std::string& what, const std::string& ours, const std::string& peer, const std::string& peerRun,
             const std::string& unit) {
    bench::comparisons().push_back(bench::Comparison{what, ours, peer, peerRun, unit});
}

// Registers every run and comparison before main (the names the compare
// lines refer to must exist when Google Benchmark starts).
const bool registered = [] {
    static const std::vector<Case> all = cases();
    for (const Case& c : all) {
        const std::string base = "BM_Image/";
        const std::string suffix = "/" + c.id + "/real_time";
        const std::string unit = c.big ? "ms" : "us";
        const benchmark::TimeUnit tu = c.big ? benchmark::kMillisecond : benchmark::kMicrosecond;
        auto add = [&](const char* who, void (*fn)(benchmark::State&, const Case&)) {
            benchmark::RegisterBenchmark((base + who + "/" + c.id).c_str(), fn, std::cref(c))
                ->Unit(tu)
                ->UseRealTime();
        };
        if (c.kind == Kind::PNG) {
            add("imgload", runImgLoad);
            add("convert", runConvertOnly);
            add("oursdl", runOursViaSdl);
            add("sdl", runSdl);
            compare(c.label + " SDL_image route: our conversion vs IMG_Load", base + "convert" + suffix, "IMG_Load",
                    base + "imgload" + suffix, unit);
            compare(c.label + " SDL_image route: IMG_Load + our conversion", base + "oursdl" + suffix,
                    "IMG_Load + SDL_ConvertSurface", base + "sdl" + suffix, unit);
            continue;
        }
        add("ours", runOurs);
        add("memcpy", runMemcpy);
        add("sdl", runSdl);
        add("oursdl", runOursViaSdl);
        const bool stbReads = c.kind != Kind::PCX;
        if (stbReads) add("stb", runStb);
        if (stbReads) compare(c.label, base + "ours" + suffix, "stb_image", base + "stb" + suffix, unit);
        compare(c.label, base + "ours" + suffix, "SDL_image", base + "sdl" + suffix, unit);
        compare(c.label, base + "ours" + suffix, "memcpy", base + "memcpy" + suffix, unit);
        compare(c.label + " SDL_image route", base + "oursdl" + suffix, "IMG_Load + SDL_ConvertSurface",
                base + "sdl" + suffix, unit);
    }
    return true;
}();

}  // namespace
