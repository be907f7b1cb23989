#include "image/FileBytes.h"

bool readStreamBytes(std::FILE* file, std::vector<uint8_t>& out) {
    out.clear();
    if (!file || std::fseek(file, 0, SEEK_SET) != 0) return false;
    // Grow with what is really read rather than trusting a size query.
    uint8_t chunk[65536];
    for (;;) {
        const size_t got = std::fread(chunk, 1, sizeof chunk, file);
        out.insert(out.end(), chunk, chunk + got);
        if (got < sizeof chunk) break;
    }
    return !std::ferror(file);
}

bool readFileBytes(const std::string& path, std::vector<uint8_t>& out) {
    out.clear();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    const bool ok = readStreamBytes(file, out);
    std::fclose(file);
    return ok;
}
