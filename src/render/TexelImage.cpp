/*
 * Shared plumbing for the BMP and PCX readers: it reads a file and hands its bytes to a decoder,
 * prints the result's messages, and converts the result into the engine's DecodedImage.
 */
#include "render/TexelImage.h"

#include <cstdio>

DecodedImage TexelImage::toDecodedImage() const {
    DecodedImage image;
    image.error = error;
    // An image without texels carries only its error; its sizes stay zero.
    if (empty()) return image;
    image.width = width;
    image.height = height;
    image.channels = components;
    image.pixels = texels;
    // TexelImage rows start at the bottom, and the flag records this.
    image.bottomRowFirst = true;
    return image;
}

TexelImage decodeTexelFile(const std::string& path,
                           TexelImage (*decode)(const uint8_t* data, size_t size, const std::string& path)) {
    std::vector<uint8_t> bytes;
    // For an unreadable file the decoder is never called, and the error names the path.
    if (!readFileBytes(path, bytes)) {
        TexelImage image;
        image.error = formatMessage("error: couldn't open \"%s\"!\n", path.c_str());
        return image;
    }
    return decode(bytes.data(), bytes.size(), path);
}

TexelImage reportTexelImage(TexelImage image) {
    // The error is printed before the warning, both on stdout; the image is returned unchanged.
    if (!image.error.empty()) std::fputs(image.error.c_str(), stdout);
    if (!image.warning.empty()) std::fputs(image.warning.c_str(), stdout);
    return image;
}
