#include "image/ImageSniffer.h"

#include <array>
#include <cctype>
#include <cstring>

namespace {

uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t le32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t be16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }
uint32_t be32(const uint8_t* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

// True when `count` bytes from `at` lie inside a buffer of `size` bytes;
// written so that no sum can wrap.
bool fits(size_t size, size_t at, unsigned long long count) {
    return at <= size && count <= size - at;
}

std::string lowerExtension(const std::string& name) {
    const size_t dot = name.rfind('.');
    std::string ext = dot == std::string::npos ? name : name.substr(dot + 1);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

std::string pngChunkName(const uint8_t* p) {
    std::string name;
    for (int i = 0; i < 4; ++i)
        name += std::isalpha(p[i]) ? static_cast<char>(p[i]) : '?';
    return name;
}

bool pngDepthAllowed(unsigned colourType, unsigned depth) {
    switch (colourType) {
    case 0:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:
    case 4:
    case 6:
        return depth == 8 || depth == 16;
    default:
        return false;
    }
}

bool isJpegFrameMarker(uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Markers that stand alone, with no length after them.
bool isJpegStandaloneMarker(uint8_t marker) {
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD9);
}

// GIF data sub-blocks from `at`: each a length byte and that many bytes, up to
// an empty one. Returns the offset after the terminator, or 0 when the blocks
// run past the end.
size_t skipGifSubBlocks(const uint8_t* bytes, size_t size, size_t at) {
    while (at < size) {
        const size_t length = bytes[at];
        ++at;
        if (length == 0) return at;
        if (!fits(size, at, length)) return 0;
        at += length;
    }
    return 0;
}

}  // namespace

// SDL 1.2 will not create a surface 16384 pixels wide or tall, and some of
// SDL_image's decoders (GIF) use the surface without checking it was made.
bool ImageSniffer::sizeAcceptable(long long width, long long height) {
    return imageSizeAcceptable(width, height) && width < kMaxSdlSide && height < kMaxSdlSide;
}

uint32_t ImageSniffer::crc32(const uint8_t* bytes, size_t size) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) c = table[(c ^ bytes[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

const char* ImageSniffer::typeName(ImageFormat format) {
    switch (format) {
    case ImageFormat::PNG:
        return "PNG";
    case ImageFormat::JPEG:
        return "JPG";
    case ImageFormat::GIF:
        return "GIF";
    case ImageFormat::BMP:
        return "BMP";
    case ImageFormat::PCX:
        return "PCX";
    case ImageFormat::TGA:
        return "TGA";
    default:
        return "";
    }
}

ImageSniff ImageSniffer::detect(const uint8_t* bytes, size_t size, const std::string& nameHint) {
    ImageSniff sniff;
    if (!bytes) size = 0;
    if (size >= 8 && std::memcmp(bytes, kPngSignature, 8) == 0)
        sniff.format = ImageFormat::PNG;
    else if (size >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF)
        sniff.format = ImageFormat::JPEG;
    else if (size >= 6 && (std::memcmp(bytes, "GIF87a", 6) == 0 || std::memcmp(bytes, "GIF89a", 6) == 0))
        sniff.format = ImageFormat::GIF;
    else if (size >= 2 && bytes[0] == 'B' && bytes[1] == 'M')
        sniff.format = ImageFormat::BMP;
    else if (size >= 1 && bytes[0] == 10)
        sniff.format = ImageFormat::PCX;
    else if (lowerExtension(nameHint) == "tga")
        sniff.format = ImageFormat::TGA;
    sniff.type = typeName(sniff.format);
    if (sniff.format == ImageFormat::Unknown) sniff.problem = "unsupported image format";
    return sniff;
}

ImageSniff ImageSniffer::check(const uint8_t* bytes, size_t size, const std::string& nameHint) {
    ImageSniff sniff = detect(bytes, size, nameHint);
    switch (sniff.format) {
    case ImageFormat::PNG:
        sniff.problem = checkPNG(bytes, size);
        break;
    case ImageFormat::JPEG:
        sniff.problem = checkJPEG(bytes, size);
        break;
    case ImageFormat::GIF:
        sniff.problem = checkGIF(bytes, size);
        break;
    case ImageFormat::BMP:
        sniff.problem = checkBMP(bytes, size);
        break;
    case ImageFormat::PCX:
        sniff.problem = checkPCX(bytes, size);
        break;
    case ImageFormat::TGA:
        sniff.problem = checkTGA(bytes, size);
        break;
    default:
        break;
    }
    return sniff;
}

// Every chunk lies inside the file with a matching CRC, IHDR comes first and
// is sane, image data is present, and the file reaches IEND. libpng reads
// chunk after chunk until IEND, and at the end of a file it keeps re-reading
// stale bytes, so a file without IEND is refused even when its image data is
// complete. CRCs are checked on every chunk: libpng only warns about a bad one
// in an ancillary chunk, on stderr, once per attempt, and a damaged file is
// better refused with one message than half trusted.
std::string ImageSniffer::checkPNG(const uint8_t* bytes, size_t size) {
    if (!bytes || size < 8 || std::memcmp(bytes, kPngSignature, 8) != 0) return "not a PNG file";
    size_t at = 8;
    bool first = true;
    bool palette = false;
    bool imageData = false;
    unsigned colourType = 0;
    for (;;) {
        if (at == size) return "PNG file ends before its IEND chunk";
        if (!fits(size, at, 12)) return "PNG file ends inside a chunk header";
        const uint32_t length = be32(bytes + at);
        const uint8_t* type = bytes + at + 4;
        const std::string name = pngChunkName(type);
        if (length > 0x7FFFFFFFu) return "PNG chunk " + name + " has an impossible length";
        for (int i = 0; i < 4; ++i)
            if (!std::isalpha(type[i])) return "PNG chunk with an invalid name";
        if (!fits(size, at + 8, static_cast<unsigned long long>(length) + 4))
            return "PNG chunk " + name + " runs past the end of the file";
        const uint8_t* data = type + 4;
        if (crc32(type, size_t(length) + 4) != be32(data + length)) return "PNG chunk " + name + " has a bad CRC";

        if (first) {
            if (name != "IHDR" || length != 13) return "PNG file does not start with an IHDR chunk";
            const uint32_t width = be32(data);
            const uint32_t height = be32(data + 4);
            const unsigned depth = data[8];
            colourType = data[9];
            if (!sizeAcceptable(width, height)) return "PNG picture size out of range";
            if (!pngDepthAllowed(colourType, depth)) return "PNG colour type and bit depth not valid";
            if (data[10] != 0 || data[11] != 0 || data[12] > 1) return "PNG compression, filter or interlace not valid";
            first = false;
        } else if (name == "IHDR") {
            return "PNG file has a second IHDR chunk";
        } else if (name == "PLTE") {
            if (length == 0 || length % 3 != 0 || length > 768) return "PNG palette has an invalid length";
            palette = true;
        } else if (name == "IDAT") {
            if (colourType == 3 && !palette) return "PNG palette image without a palette";
            imageData = true;
        } else if (name == "IEND") {
            if (!imageData) return "PNG file has no image data";
            return "";
        }
        at += 12 + size_t(length);
    }
}

// SOI, marker segments inside the file, a frame header of a sane size before
// the first scan, then the entropy-coded data (and any further segments of a
// progressive file) up to EOI.
std::string ImageSniffer::checkJPEG(const uint8_t* bytes, size_t size) {
    if (!bytes || size < 2 || bytes[0] != 0xFF || bytes[1] != 0xD8) return "not a JPEG file";
    size_t at = 2;
    bool frame = false;
    bool scan = false;
    for (;;) {
        if (at >= size) return "JPEG file ends before its end marker";
        if (scan && bytes[at] != 0xFF) {
            const void* next = std::memchr(bytes + at, 0xFF, size - at);
            if (!next) return "JPEG file ends before its end marker";
            at = static_cast<size_t>(static_cast<const uint8_t*>(next) - bytes);
        }
        if (bytes[at] != 0xFF) return "JPEG marker expected";
        if (at + 1 >= size) return "JPEG file ends inside a marker";
        const uint8_t marker = bytes[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x00) {
            if (!scan) return "JPEG marker expected";
            at += 2;  // a stuffed 0xFF inside scan data
            continue;
        }
        if (marker == 0xD8) return "JPEG file has a second start marker";
        if (marker == 0xD9) {
            if (!scan) return "JPEG file ends before its image data";
            return "";
        }
        if (isJpegStandaloneMarker(marker)) {
            at += 2;
            continue;
        }
        if (!fits(size, at + 2, 2)) return "JPEG file ends inside a marker";
        const size_t length = be16(bytes + at + 2);
        if (length < 2) return "JPEG segment with an invalid length";
        if (!fits(size, at + 2, length)) return "JPEG segment runs past the end of the file";
        const uint8_t* data = bytes + at + 4;
        if (isJpegFrameMarker(marker)) {
            if (frame) return "JPEG file has a second frame header";
            if (length < 8) return "JPEG frame header too short";
            const unsigned height = be16(data + 1);
            const unsigned width = be16(data + 3);
            const unsigned components = data[5];
            if (!sizeAcceptable(width, height)) return "JPEG picture size out of range";
            if (components == 0 || length < 8 + 3 * size_t(components)) return "JPEG frame header not valid";
            frame = true;
        } else if (marker == 0xDA) {
            if (!frame) return "JPEG scan before a frame header";
            scan = true;
        }
        at += 2 + length;
    }
}

// Header, screen descriptor and global colour table, then every block up to
// the trailer: extensions and images with their data sub-blocks inside the
// file. A file that ends between blocks after a whole image is accepted, as
// decoders read only the first image and never need the trailer.
std::string ImageSniffer::checkGIF(const uint8_t* bytes, size_t size) {
    if (!bytes || size < 6 || (std::memcmp(bytes, "GIF87a", 6) != 0 && std::memcmp(bytes, "GIF89a", 6) != 0))
        return "not a GIF file";
    if (size < 13) return "GIF file ends inside its screen descriptor";
    if (le16(bytes + 6) >= kMaxSdlSide || le16(bytes + 8) >= kMaxSdlSide) return "GIF screen size out of range";
    size_t at = 13;
    if (bytes[10] & 0x80) {
        const size_t table = 3u << ((bytes[10] & 7) + 1);
        if (!fits(size, at, table)) return "GIF file ends inside its colour table";
        at += table;
    }
    bool image = false;
    for (;;) {
        if (at >= size) return image ? "" : "GIF file ends before its first image";
        const uint8_t kind = bytes[at];
        if (kind == 0x3B) return image ? "" : "GIF file has no image";
        if (kind == 0x21) {
            if (at + 1 >= size) return "GIF file ends inside an extension";
            // SDL_image reads a graphic control block, then skips blocks up to
            // an empty one: with no block of its own it runs on past the
            // terminator, and at the end of the file it never stops.
            if (bytes[at + 1] == 0xF9 && (at + 2 >= size || bytes[at + 2] != 4))
                return "GIF graphic control extension of the wrong size";
            at = skipGifSubBlocks(bytes, size, at + 2);
            if (at == 0) return "GIF extension runs past the end of the file";
        } else if (kind == 0x2C) {
            if (!fits(size, at, 10)) return "GIF file ends inside an image descriptor";
            const uint8_t* d = bytes + at + 1;
            if (!sizeAcceptable(le16(d + 4), le16(d + 6))) return "GIF picture size out of range";
            at += 10;
            if (d[8] & 0x80) {
                const size_t table = 3u << ((d[8] & 7) + 1);
                if (!fits(size, at, table)) return "GIF file ends inside a colour table";
                at += table;
            }
            if (at >= size) return "GIF file ends before its image data";
            const unsigned codeSize = bytes[at];
            if (codeSize < 1 || codeSize > 8) return "GIF image data has an invalid code size";
            at = skipGifSubBlocks(bytes, size, at + 1);
            if (at == 0) return "GIF image data runs past the end of the file";
            image = true;
        } else {
            return "GIF block of an unknown kind";
        }
    }
}

// File and info headers, a kind of pixel data the decoders read, the colour
// table and the pixel data inside the file: every row of an uncompressed
// picture, and a run-length stream walked to its end-of-picture code.
std::string ImageSniffer::checkBMP(const uint8_t* bytes, size_t size) {
    if (!bytes || size < 2 || bytes[0] != 'B' || bytes[1] != 'M') return "not a BMP file";
    if (size < 18) return "BMP file ends inside its header";
    const uint32_t offset = le32(bytes + 10);
    const uint32_t infoSize = le32(bytes + 14);
    if (infoSize != 12 && (infoSize < 40 || infoSize > 4096)) return "BMP header of an unknown kind";
    if (!fits(size, 14, infoSize)) return "BMP file ends inside its header";
    const uint8_t* info = bytes + 14;
    long long width = 0;
    long long height = 0;
    unsigned bits = 0;
    uint32_t compression = 0;
    uint32_t colours = 0;
    if (infoSize == 12) {
        width = le16(info + 4);
        height = le16(info + 6);
        bits = le16(info + 10);
    } else {
        width = static_cast<int32_t>(le32(info + 4));
        height = static_cast<int32_t>(le32(info + 8));
        bits = le16(info + 14);
        compression = le32(info + 16);
        colours = le32(info + 32);
    }
    const long long rows = height < 0 ? -height : height;
    if (!sizeAcceptable(width, rows)) return "BMP picture size out of range";

    bool known = false;
    switch (bits) {
    case 1:
    case 24:
        known = compression == 0;
        break;
    case 4:
        known = compression == 0 || compression == 2;
        break;
    case 8:
        known = compression == 0 || compression == 1;
        break;
    case 16:
    case 32:
        known = compression == 0 || compression == 3;
        break;
    default:
        break;
    }
    if (!known) return "BMP pixel format not supported";
    if ((compression == 1 || compression == 2) && height < 0) return "BMP compressed picture stored top-down";

    size_t tables = 14 + size_t(infoSize);
    if (compression == 3 && infoSize == 40) tables += 12;  // the colour masks follow the header
    if (bits <= 8) {
        if (colours == 0) colours = 1u << bits;
        if (colours > (1u << bits)) return "BMP colour table too large";
        tables += size_t(colours) * (infoSize == 12 ? 3 : 4);
    }
    if (tables > size) return "BMP file ends inside its colour table";
    if (offset > size) return "BMP pixel data offset past the end of the file";

    if (compression != 1 && compression != 2) {
        const unsigned long long stride = (static_cast<unsigned long long>(width) * bits + 31) / 32 * 4;
        if (!fits(size, offset, stride * static_cast<unsigned long long>(rows)))
            return "BMP file ends inside its pixel data";
        return "";
    }
    size_t at = offset;
    for (;;) {
        if (!fits(size, at, 2)) return "BMP compressed data ends early";
        const uint8_t count = bytes[at];
        const uint8_t code = bytes[at + 1];
        at += 2;
        if (count != 0 || code == 0) continue;  // a run, or the end of a line
        if (code == 1) return "";               // the end of the picture
        if (code == 2) {                        // a move: two more bytes
            if (!fits(size, at, 2)) return "BMP compressed data ends early";
            at += 2;
            continue;
        }
        size_t literal = compression == 1 ? code : (code + 1u) / 2;
        literal += literal & 1;  // literal runs are padded to whole 16-bit words
        if (!fits(size, at, literal)) return "BMP compressed data ends early";
        at += literal;
    }
}

// The 18-byte header, a picture type the decoders read (colour-mapped,
// true-colour or grey, raw or run-length), a size within the limits, the
// colour map, and pixel data for every pixel.
std::string ImageSniffer::checkTGA(const uint8_t* bytes, size_t size) {
    if (!bytes || size < 18) return "TGA file ends inside its header";
    const unsigned idLength = bytes[0];
    const unsigned mapType = bytes[1];
    const unsigned type = bytes[2];
    const unsigned mapFirst = le16(bytes + 3);
    const unsigned mapLength = le16(bytes + 5);
    const unsigned mapBits = bytes[7];
    const unsigned width = le16(bytes + 12);
    const unsigned height = le16(bytes + 14);
    const unsigned bits = bytes[16];
    const unsigned base = type & 7;
    if ((type != 1 && type != 2 && type != 3 && type != 9 && type != 10 && type != 11) || mapType > 1)
        return "TGA picture type not supported";
    if (base == 1 && (mapType != 1 || bits != 8)) return "TGA colour-mapped picture not valid";
    if (base == 2 && bits != 15 && bits != 16 && bits != 24 && bits != 32) return "TGA pixel depth not supported";
    if (base == 3 && bits != 8) return "TGA pixel depth not supported";
    if (!sizeAcceptable(width, height)) return "TGA picture size out of range";

    size_t at = 18 + size_t(idLength);
    if (mapType == 1) {
        if (mapBits != 15 && mapBits != 16 && mapBits != 24 && mapBits != 32) return "TGA colour map depth not supported";
        // Colour-mapped pictures index a palette of at most 256 entries.
        if (base == 1 && (mapLength == 0 || mapFirst + mapLength > 256)) return "TGA colour map too large";
        at += size_t(mapLength) * ((mapBits + 7) / 8);
    }
    if (at > size) return "TGA file ends inside its colour map";

    const unsigned long long pixels = static_cast<unsigned long long>(width) * height;
    const size_t pixelBytes = (bits + 7) / 8;
    if (type < 9) {
        if (!fits(size, at, pixels * pixelBytes)) return "TGA file ends inside its pixel data";
        return "";
    }
    unsigned long long covered = 0;
    while (covered < pixels) {
        if (at >= size) return "TGA compressed data ends early";
        const uint8_t packet = bytes[at++];
        const size_t count = (packet & 0x7F) + 1u;
        const size_t data = (packet & 0x80) ? pixelBytes : count * pixelBytes;
        if (!fits(size, at, data)) return "TGA compressed data ends early";
        at += data;
        covered += count;
    }
    return "";
}

// The 128-byte header (maker 10), a plane layout the decoders read, a size
// within the limits, lines long enough for the picture's width, pixel data for
// every line, and for 256-colour pictures the palette after it.
std::string ImageSniffer::checkPCX(const uint8_t* bytes, size_t size) {
    if (!bytes || size < 1 || bytes[0] != 10) return "not a PCX file";
    if (size < 128) return "PCX file ends inside its header";
    const unsigned encoding = bytes[2];
    const unsigned bits = bytes[3];
    // Signed, as decoders read the window corners.
    const long long width = static_cast<long long>(static_cast<int16_t>(le16(bytes + 8))) -
                            static_cast<int16_t>(le16(bytes + 4)) + 1;
    const long long height = static_cast<long long>(static_cast<int16_t>(le16(bytes + 10))) -
                             static_cast<int16_t>(le16(bytes + 6)) + 1;
    const unsigned planes = bytes[65];
    const unsigned lineBytes = le16(bytes + 66);
    if (encoding > 1) return "PCX encoding not supported";
    if (!((bits == 1 && planes >= 1 && planes <= 4) || (bits == 8 && (planes == 1 || planes == 3))))
        return "PCX plane layout not supported";
    if (!sizeAcceptable(width, height)) return "PCX picture size out of range";
    // SDL_image takes the line length for a signed number and sizes its line
    // buffer from it.
    if (lineBytes >= 0x8000) return "PCX line length out of range";
    if (static_cast<unsigned long long>(lineBytes) * 8 < static_cast<unsigned long long>(width) * bits)
        return "PCX lines too short for the picture's width";

    const unsigned long long total = static_cast<unsigned long long>(lineBytes) * planes * height;
    size_t at = 128;
    if (encoding == 0) {
        if (!fits(size, at, total)) return "PCX file ends inside its pixel data";
        at += total;
    } else {
        unsigned long long produced = 0;
        while (produced < total) {
            if (at >= size) return "PCX compressed data ends early";
            const uint8_t code = bytes[at++];
            if ((code & 0xC0) == 0xC0) {
                if (at >= size) return "PCX compressed data ends early";
                ++at;
                produced += code & 0x3F;
            } else {
                ++produced;
            }
        }
    }
    if (bits == 8 && planes == 1) {
        // Decoders look for the palette's marker byte from here on.
        const void* marker = at < size ? std::memchr(bytes + at, 12, size - at) : nullptr;
        if (!marker) return "PCX file has no palette";
        const size_t paletteAt = static_cast<size_t>(static_cast<const uint8_t*>(marker) - bytes) + 1;
        if (!fits(size, paletteAt, 768)) return "PCX file ends inside its palette";
    }
    return "";
}
