#ifndef MARTEN_PCXDECODER_H
#define MARTEN_PCXDECODER_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "image/DecodedImage.h"

// ZSoft PCX: 1 bit (monochrome), 4 bits (four bit planes, or packed
// nibbles), 8 bits (256-colour palette at the end of the file) and 24 bits
// (three colour planes), decoded to 24-bit RGB with the bottom row first.
// Pure: never prints; a rejected file comes back empty with the reader's
// message in `error`.

// Decodes a whole file held in memory; `path` only goes into messages.
DecodedImage decodePCX(const uint8_t* data, size_t size, const std::string& path);

// Reads and decodes a file.
DecodedImage decodePCXFile(const std::string& path);

#endif
