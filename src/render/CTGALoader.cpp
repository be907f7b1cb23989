/*
 * Loads a TGA picture in two stages. loadTGA opens the file, reads the ID-length byte and the next
 * 11 header bytes, and chooses raw or run-length decoding from them. loadPixels then reads the
 * rest of the stream, fills the size fields from the header, and lets the shared decoder check and
 * decode the pixels before the texture is made. Every failure prints a message and returns false,
 * and every path closes the file it opened.
 */
#include "render/CTGALoader.h"

#include <cstring>

#include "image/FileBytes.h"
#include "image/TgaDecoder.h"
#include "render/TextureFactory.h"

namespace {

void printMessage(const std::string& message) {
    std::fputs(message.c_str(), stdout);
}

}  // namespace

GLuint makeTGATexture(const DecodedImage& image) {
    TextureParams params;
    // Apart from the unpack alignment, the texture uses TextureParams' defaults.
    params.unpackAlignment = 0;
    return makeTexture(image, params);
}

bool CTGALoader::compareHeader(const uint8_t* expected, const uint8_t* headerBytes, int count) {
    if (count <= 0) return true;
    return std::memcmp(expected, headerBytes, static_cast<size_t>(count)) == 0;
}

bool CTGALoader::loadTGA(const std::string& fileName) {
    std::FILE* file = openRegularFile(fileName);
    if (!file) {
        printMessage(tgaMessage("\nCould not open texture file: %.*s", fileName));
        return false;
    }
    uint8_t idLength = 0;
    // This byte is read to move the stream on to the 11-byte header that follows.
    if (std::fread(&idLength, 1, 1, file) != 1) {
        std::fclose(file);
        printMessage(tgaMessage("\nFailed to read TGAcomment: %.*s", fileName));
        return false;
    }
    if (std::fread(tgaHeader, 1, sizeof tgaHeader, file) != sizeof tgaHeader) {
        printMessage(tgaMessage("\nCould not read file header: %.*s", fileName));
        std::fclose(file);
        return false;
    }
    // The 11 bytes are compared whole against each pattern, raw first; loadPixels closes the file
    // on either branch.
    if (compareHeader(kTGAUncompressedPattern, tgaHeader, static_cast<int>(kTGAPatternSize)))
        return loadUncompressedTGA(fileName, file);
    if (compareHeader(kTGACompressedPattern, tgaHeader, static_cast<int>(kTGAPatternSize)))
        return loadCompressedTGA(fileName, file);
    printMessage(tgaMessage("\nTGA file be type 2 or type 10, Invalid Image: %.*s", fileName));
    std::fclose(file);
    return false;
}

bool CTGALoader::loadUncompressedTGA(const std::string& fileName, std::FILE* file) {
    return loadPixels(fileName, file, false);
}

bool CTGALoader::loadCompressedTGA(const std::string& fileName, std::FILE* file) {
    return loadPixels(fileName, file, true);
}

// Both encodings: the whole file is taken into memory and decoded there, so
// every length in it is checked against the bytes really present.
bool CTGALoader::loadPixels(const std::string& fileName, std::FILE* file, bool compressed) {
    std::vector<uint8_t> bytes;
    // At most kMaxTGAFileBytes are read, and the stream is closed right away, before any check.
    readStreamBytes(file, bytes, kMaxTGAFileBytes);
    std::fclose(file);

    bool allocated = false;
    if (bytes.size() >= 18) {
        std::memcpy(header, &bytes[12], sizeof header);
        width = header[0] + header[1] * 256u;
        height = header[2] + header[3] * 256u;
        bpp = header[4];
        // width, height and bpp are stored either way, but the derived fields are set only for a
        // nonzero size at 24 or 32 bits: 640 x 480 at 32 bits gives bytesPerPixel 4 and imageSize
        // 4 x 640 x 480 = 1228800.
        if (width != 0 && height != 0 && (bpp == 24 || bpp == 32)) {
            type = bpp == 24 ? GL_RGB : GL_RGBA;
            bytesPerPixel = bpp / 8;
            imageSize = bytesPerPixel * width * height;
            allocated = true;
        }
    }

    // The decoder, not the checks above, decides success; allocated only decides whether imageData
    // is cleared on failure.
    DecodedImage image = decodeTGAPixels(bytes.data(), bytes.size(), fileName, compressed);
    if (image.empty()) {
        printMessage(image.error);
        if (allocated) imageData.clear();
        return false;
    }
    // The texture is made before the pixels are moved out of image.
    texID = makeTGATexture(image);
    imageData = std::move(image.pixels);
    return true;
}
