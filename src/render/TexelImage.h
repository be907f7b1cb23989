#ifndef MARTEN_TEXELIMAGE_H
#define MARTEN_TEXELIMAGE_H

#include <cstdint>
#include <string>
#include <vector>

#include "render/DecodedImage.h"

// GL_RGB, spelt out so that the decoders need no OpenGL header.
constexpr int32_t kTexelFormatRGB = 0x1907;

// The picture of the engine's BMP and PCX readers: 24-bit RGB texels with
// the picture's bottom row first, the order OpenGL's texture coordinates
// expect.
struct TexelImage {
    int32_t width = 0;
    int32_t height = 0;
    int32_t format = 0;      // kTexelFormatRGB once decoded
    int32_t components = 0;  // 3 once decoded
    std::vector<uint8_t> texels;
    // A rejected file: texels stay empty and this says why.
    std::string error;
    // A file read only in part (an unsupported depth or compression): the
    // texels are there but black, and this says why.
    std::string warning;

    bool empty() const { return texels.empty(); }
    DecodedImage toDecodedImage() const;
};

// Reads a whole file and decodes it with `decode`; a file that cannot be
// read gives the readers' shared "couldn't open" message.
TexelImage decodeTexelFile(const std::string& path,
                           TexelImage (*decode)(const uint8_t* data, size_t size, const std::string& path));

// Prints the image's error and warning, as the readers report them, and passes it on.
TexelImage reportTexelImage(TexelImage image);

#endif
