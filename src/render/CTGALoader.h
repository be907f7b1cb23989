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
    // OpenGL name of the texture made by the last successful load (not
    // deleted by the loader); 0 before.
    uint32_t texID = 0;
    // Bits per pixel (24 or 32) and size in pixels of the last file.
    //@{
    uint32_t bpp = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    //@}
    uint32_t type = 0;  // GL_RGB or GL_RGBA
    // The raw header bytes: bytes 1 to 11 (the encoding pattern) and 12 to
    // 17 (width, height, depth, descriptor).
    //@{
    uint8_t tgaHeader[11] = {};
    uint8_t header[6] = {};
    //@}
    // bpp / 8, and width x height x that in bytes.
    //@{
    uint32_t bytesPerPixel = 0;
    uint32_t imageSize = 0;
    //@}

    // True when the first `count` bytes are equal (or count <= 0).
    bool compareHeader(const uint8_t* expected, const uint8_t* header, int count);
    // Reads, decodes and uploads the file (a relative name under the
    // resource root). False, with the reason printed ("Could not open
    // texture file: NAME"...), when it cannot be read, is not type 2 or 10
    // or is damaged. Needs the window.
    bool loadTGA(const std::string& fileName);
    // The rest of loadTGA once the header told the encoding (raw or
    // run-length); they read on from `file` and close it.
    //@{
    bool loadUncompressedTGA(const std::string& fileName, std::FILE* file);
    bool loadCompressedTGA(const std::string& fileName, std::FILE* file);
    //@}

private:
    bool loadPixels(const std::string& fileName, std::FILE* file, bool compressed);
};

struct DecodedImage;

// Uploads a decoded TGA picture as it is (rows in file order, linear
// filters, no mipmaps) and returns the new texture name.
GLuint makeTGATexture(const DecodedImage& image);

#endif
