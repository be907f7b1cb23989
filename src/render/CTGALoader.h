#ifndef MARTEN_CTGALOADER_H
#define MARTEN_CTGALOADER_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/GL.h"

// Reads a true-colour TGA file (24 or 32 bits, raw or run-length encoded)
// into an OpenGL texture and keeps the decoded pixels and the size. One
// loader serves one image; loading again overwrites the fields.
class CTGALoader {
public:
    std::vector<uint8_t> imageData;  // R, G, B(, A) per pixel, rows in file order
    uint32_t texID = 0;
    uint32_t bpp = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t type = 0;  // GL_RGB or GL_RGBA
    uint8_t tgaHeader[11] = {};
    uint8_t header[6] = {};
    uint32_t bytesPerPixel = 0;
    uint32_t imageSize = 0;

    bool compareHeader(const uint8_t* expected, const uint8_t* header, int count);
    bool loadTGA(const std::string& fileName);
    bool loadUncompressedTGA(const std::string& fileName, std::FILE* file);
    bool loadCompressedTGA(const std::string& fileName, std::FILE* file);

private:
    bool loadPixels(const std::string& fileName, std::FILE* file, bool compressed);
};

struct DecodedImage;

// Uploads a decoded TGA picture as it is (rows in file order, linear
// filters, no mipmaps) and returns the new texture name.
GLuint makeTGATexture(const DecodedImage& image);

#endif
