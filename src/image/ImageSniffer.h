#ifndef MARTEN_IMAGESNIFFER_H
#define MARTEN_IMAGESNIFFER_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "image/DecodedImage.h"

// The formats whose files may be handed to SDL_image.
enum class ImageFormat { Unknown, PNG, JPEG, GIF, BMP, PCX, TGA };

// What the sniffer found: the format, SDL_image's name for it (the type
// argument of IMG_LoadTyped_RW) and, when the file must not be decoded, why.
struct ImageSniff {
    // The format the magic bytes (or, for TGA, the name) point to.
    ImageFormat format = ImageFormat::Unknown;
    // SDL_image's type name for the format ("PNG", "JPG", ...; "" when unknown).
    const char* type = "";
    // Why the file must not be decoded (e.g. "PNG file ends inside a chunk header");
    // empty when it may be.
    std::string problem;

    // True when the format is known and no problem was found.
    bool ok() const { return format != ImageFormat::Unknown && problem.empty(); }
};

// Cheap structural checks of an image file held in memory, made before the
// bytes reach SDL_image: its decoders trust lengths and offsets, and on a file
// that ends early some of them loop for ever. A file passes only when every
// structure the decoder will walk lies inside the bytes given, so the decoder
// never reads past the end. Pure byte inspection: no SDL, no OpenGL, no
// allocation; every loop consumes input.
class ImageSniffer {
public:
    // The engine's picture size limits (any larger header is damaged or hostile).
    //@{
    static constexpr int kMaxSide = kMaxImageSide;
    static constexpr size_t kMaxPixels = kMaxImagePixels;
    //@}
    // SDL 1.2's own surface limit: sides must stay below it.
    static constexpr int kMaxSdlSide = 16384;

    // The format from the magic bytes. TGA has none, so as SDL_image does, a
    // file is taken for TGA only by its name's ".tga" extension (`nameHint` is
    // the file name or just its extension). Unknown formats carry a problem.
    static ImageSniff detect(const uint8_t* bytes, size_t size, const std::string& nameHint);

    // detect, then the format's structure: ok() only for a file whose
    // structure is complete and whose picture size is within the limits.
    static ImageSniff check(const uint8_t* bytes, size_t size, const std::string& nameHint);

    // SDL_image's type name of a format ("PNG", "JPG", ...; "" when unknown).
    static const char* typeName(ImageFormat format);

    // The checks of one format each; an empty string when the file passes,
    // else what is wrong (e.g. "GIF file ends inside its colour table").
    //@{
    static std::string checkPNG(const uint8_t* bytes, size_t size);
    static std::string checkJPEG(const uint8_t* bytes, size_t size);
    static std::string checkGIF(const uint8_t* bytes, size_t size);
    static std::string checkBMP(const uint8_t* bytes, size_t size);
    static std::string checkTGA(const uint8_t* bytes, size_t size);
    static std::string checkPCX(const uint8_t* bytes, size_t size);
    //@}

    // CRC-32 as PNG chunks use it (the zlib polynomial).
    static uint32_t crc32(const uint8_t* bytes, size_t size);

    // True when width x height lies within the limits above.
    static bool sizeAcceptable(long long width, long long height);
};

#endif
