#ifndef MARTEN_BMP_H
#define MARTEN_BMP_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "render/TexelImage.h"

// Windows and OS/2 bitmaps: 1, 4, 8, 24 and 32 bits per pixel, uncompressed,
// RLE8 or RLE4, decoded to 24-bit RGB with the bottom row first.
namespace bmp {

enum os_type_e {
    BMP_OS_WIN = 0,
    BMP_OS_OS2 = 1
};

enum compression_type_e {
    BMP_BI_RGB = 0,
    BMP_BI_RLE8 = 1,
    BMP_BI_RLE4 = 2,
    BMP_BI_BITFIELDS = 3
};

// Decodes a whole file held in memory; never prints. `path` only goes into
// messages.
TexelImage decode(const uint8_t* data, size_t size, const std::string& path);

// Reads and decodes a file; never prints.
TexelImage decodeFile(const std::string& path);

// Reads and decodes a file, printing any message on the console.
TexelImage read(const std::string& path);

// Makes an OpenGL texture of a decoded image; 0 for an empty one.
unsigned int upload(const TexelImage& image);

// read, then upload: 0 when the file could not be read.
unsigned int texture(const std::string& path);

}  // namespace bmp

#endif
