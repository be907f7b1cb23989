#ifndef MARTEN_SPRITETESTFILES_H
#define MARTEN_SPRITETESTFILES_H

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "GlTestSupport.h"
#include "image/PngWriter.h"

// A scratch directory of solid-colour sprite frames, written as real PNGs so
// that sprites load them through the ordinary image path.
class SpriteTestFiles {
public:
    SpriteTestFiles() {
        char pattern[] = "/tmp/marten_sprites_XXXXXX";
        const char* made = mkdtemp(pattern);
        dir = made ? made : "";
    }
    ~SpriteTestFiles() {
        std::error_code ignored;
        if (!dir.empty()) std::filesystem::remove_all(dir, ignored);
    }
    SpriteTestFiles(const SpriteTestFiles&) = delete;
    SpriteTestFiles& operator=(const SpriteTestFiles&) = delete;

    // Writes base + "<frame>.png" (frames counted from 1) and returns the
    // base path to hand to a sprite.
    std::string frame(const std::string& base, unsigned int number, int width, int height,
                      std::array<uint8_t, 3> rgb) {
        std::vector<uint8_t> pixels;
        pixels.reserve(static_cast<size_t>(width) * height * 4);
        for (int i = 0; i < width * height; ++i) pixels.insert(pixels.end(), {rgb[0], rgb[1], rgb[2], 255});
        const std::string path = dir + "/" + base + std::to_string(number) + ".png";
        std::string error;
        EXPECT_TRUE(PngWriter::write(path, width, height, 4, pixels, &error)) << error;
        return dir + "/" + base;
    }

    std::string dir;
};

// One row of the back buffer (RGBA), y from the window's top edge.
inline std::vector<std::array<int, 4>> readRow(int y) {
    std::vector<uint8_t> bytes(static_cast<size_t>(kGlTestWidth) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, kGlTestHeight - 1 - y, kGlTestWidth, 1, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    std::vector<std::array<int, 4>> row(kGlTestWidth);
    for (int x = 0; x < kGlTestWidth; ++x)
        row[x] = {bytes[x * 4], bytes[x * 4 + 1], bytes[x * 4 + 2], bytes[x * 4 + 3]};
    return row;
}

inline bool isGreen(const std::array<int, 4>& p) { return p[0] < 40 && p[1] > 215 && p[2] < 40; }

// First x in the row whose pixel is pure green, or -1.
inline int firstGreen(int y) {
    const auto row = readRow(y);
    for (int x = 0; x < kGlTestWidth; ++x)
        if (isGreen(row[x])) return x;
    return -1;
}

// First y in the column whose pixel is pure green, or -1.
inline int firstGreenInColumn(int x) {
    std::vector<uint8_t> bytes(static_cast<size_t>(kGlTestHeight) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(x, 0, 1, kGlTestHeight, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    // Rows come bottom first.
    for (int y = 0; y < kGlTestHeight; ++y) {
        const size_t i = static_cast<size_t>(kGlTestHeight - 1 - y) * 4;
        if (isGreen({bytes[i], bytes[i + 1], bytes[i + 2], bytes[i + 3]})) return y;
    }
    return -1;
}

#endif
