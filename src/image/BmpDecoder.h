#ifndef MARTEN_BMPDECODER_H
#define MARTEN_BMPDECODER_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "image/DecodedImage.h"

// Windows and OS/2 bitmaps: 1, 4, 8, 24 and 32 bits per pixel, uncompressed,
// RLE8 or RLE4, decoded to 24-bit RGB with the bottom row first. Pure: never
// prints; a rejected file comes back empty with the reader's message in
// `error`, a file read only in part keeps black pixels and says why in
// `warning`.
namespace bmp {

// Which header a bitmap carries: the Windows info header (40 bytes or more)
// or the OS/2 1.x core header (12 bytes, 16-bit sizes, 3-byte palette entries).
enum os_type_e {
    BMP_OS_WIN = 0,
    BMP_OS_OS2 = 1
};

// The info header's compression field. BI_RGB (uncompressed), RLE8 and RLE4
// are decoded; BITFIELDS and anything else give a black picture with a warning.
enum compression_type_e {
    BMP_BI_RGB = 0,
    BMP_BI_RLE8 = 1,
    BMP_BI_RLE4 = 2,
    BMP_BI_BITFIELDS = 3
};

}  // namespace bmp

// Decodes a whole file held in memory; `path` only goes into messages.
DecodedImage decodeBMP(const uint8_t* data, size_t size, const std::string& path);

// Reads and decodes a file.
DecodedImage decodeBMPFile(const std::string& path);

#endif
