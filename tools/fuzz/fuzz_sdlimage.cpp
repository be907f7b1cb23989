// The SDL_image route: the structural check, and when it passes, SDL_image's
// own decoder on the same bytes. A hang or crash inside SDL_image here means
// the check let through a file it must refuse.
//
// The name hint says TGA: files with the magic bytes of another format are
// still taken for that format, the rest for TGA, which has none. PNG chunk
// CRCs are recomputed before the check so that the mutations reach libpng
// instead of all stopping at a CRC mismatch.

#include <cstddef>
#include <cstdint>
#include <vector>

#include <SDL/SDL.h>
#include <SDL/SDL_image.h>

#include "image/ImageSniffer.h"

namespace {

uint32_t be32(const uint8_t* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

void repairPngCrcs(std::vector<uint8_t>& file) {
    if (ImageSniffer::detect(file.data(), file.size(), "").format != ImageFormat::PNG) return;
    size_t at = 8;
    while (file.size() - at >= 12) {
        const uint32_t length = be32(&file[at]);
        if (length > file.size() - at - 12) return;
        const uint32_t crc = ImageSniffer::crc32(&file[at + 4], size_t(length) + 4);
        uint8_t* out = &file[at + 8 + length];
        out[0] = static_cast<uint8_t>(crc >> 24);
        out[1] = static_cast<uint8_t>(crc >> 16);
        out[2] = static_cast<uint8_t>(crc >> 8);
        out[3] = static_cast<uint8_t>(crc);
        at += 12 + size_t(length);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> file(data, data + size);
    repairPngCrcs(file);

    const ImageSniff sniff = ImageSniffer::check(file.data(), file.size(), "fuzz.tga");
    if (!sniff.ok()) return 0;
    SDL_RWops* rw = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    if (!rw) return 0;
    SDL_Surface* surface = IMG_LoadTyped_RW(rw, 1, const_cast<char*>(sniff.type));
    if (surface) SDL_FreeSurface(surface);
    return 0;
}
