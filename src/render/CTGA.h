#ifndef MARTEN_CTGA_H
#define MARTEN_CTGA_H

#include <cstdint>
#include <string>
#include <vector>

// Loads an uncompressed true-colour TGA file (24 or 32 bits) into an OpenGL
// texture, silently: failures only return false.
class CTGA {
public:
    // Bits per pixel and size in pixels from the header of the last file.
    //@{
    uint32_t bpp = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    //@}
    // OpenGL name of the texture made by the last successful load (owned by
    // the caller); 0 before.
    uint32_t texID = 0;
    // The decoded pixels, R, G, B(, A); empty after a failed load.
    std::vector<uint8_t> imageData;

    // Reads and uploads the file; false when it cannot be read, is not an
    // uncompressed true-colour TGA or is damaged. Needs the window.
    bool load(const std::string& fileName);
    // True when the first `count` bytes of a and b are equal (or count <= 0).
    bool compare(const uint8_t* a, const uint8_t* b, int count);
};

#endif
