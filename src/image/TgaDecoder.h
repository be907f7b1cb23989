#ifndef MARTEN_TGADECODER_H
#define MARTEN_TGADECODER_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "image/DecodedImage.h"

// Truevision TGA, true colour, 24 or 32 bits, raw (type 2) or run-length
// encoded (type 10). Pure: parses bytes and never prints; a rejected file
// comes back empty with the loader's console message in `error`. Pixels are
// R, G, B(, A) with the rows in file order; `bottomRowFirst` follows bit 5
// of the image descriptor.

// The first twelve bytes: ID length and the eleven bytes that must match one
// of these patterns (colour-map type, image type, colour-map fields
// and origin).
constexpr size_t kTGAPatternSize = 11;
extern const uint8_t kTGAUncompressedPattern[kTGAPatternSize];
extern const uint8_t kTGACompressedPattern[kTGAPatternSize];

// Decodes a whole file held in memory; `name` only goes into messages.
DecodedImage decodeTGA(const uint8_t* data, size_t size, const std::string& name);

// Decodes the image size, depth and pixels of a whole file held in memory
// whose first twelve bytes have already been checked against a pattern;
// `compressed` tells which one matched.
DecodedImage decodeTGAPixels(const uint8_t* data, size_t size, const std::string& name, bool compressed);

// Reads and decodes a file, with the loader's message when it cannot be opened.
DecodedImage decodeTGAFile(const std::string& path);

// Formats one of the loader's messages: `format` holds one "%.*s" for the name.
std::string tgaMessage(const char* format, const std::string& name);

#endif
