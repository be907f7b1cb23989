#ifndef MARTEN_PCX_H
#define MARTEN_PCX_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "render/TexelImage.h"

// ZSoft PCX: 1 bit (monochrome), 4 bits (four bit planes, or packed
// nibbles), 8 bits (256-colour palette at the end of the file) and 24 bits
// (three colour planes), decoded to 24-bit RGB with the bottom row first.
namespace pcx {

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

}  // namespace pcx

#endif
