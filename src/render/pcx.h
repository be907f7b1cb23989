#ifndef MARTEN_PCX_H
#define MARTEN_PCX_H

#include <string>

#include "image/PcxDecoder.h"

// The PCX reader's face: reading with console messages, and the upload.
namespace pcx {

// Reads and decodes a file, printing any message on the console.
DecodedImage read(const std::string& path);

// Makes a mipmapped OpenGL texture of a decoded image, or fills the texture
// `into` again; 0 for an empty image.
unsigned int upload(const DecodedImage& image, unsigned int into = 0);

// read, then upload: 0 when the file could not be read.
unsigned int texture(const std::string& path);

}  // namespace pcx

#endif
