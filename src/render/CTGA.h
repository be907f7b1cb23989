#ifndef MARTEN_CTGA_H
#define MARTEN_CTGA_H

#include <cstdint>
#include <string>
#include <vector>

// Loads an uncompressed true-colour TGA file (24 or 32 bits) into an OpenGL
// texture, silently: failures only return false.
class CTGA {
public:
    uint32_t bpp = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t texID = 0;
    std::vector<uint8_t> imageData;

    bool load(const std::string& fileName);
    bool compare(const uint8_t* a, const uint8_t* b, int count);
};

#endif
