/*
 * Encodes RawImage to PNG bytes and decodes them back, both through libpng. encode checks the
 * image, points a row array into its pixels and calls encodeInto, which streams libpng output into
 * a vector through a write callback. readHeader parses the signature and IHDR by hand, and decode
 * uses it to reject every colour type but RGB and RGBA before reading the pixels with libpng's
 * simplified API.
 */
#include "PngCodec.h"

#include <png.h>

#include <csetjmp>
#include <stdexcept>

namespace {

void appendToVector(png_structp png, png_bytep data, png_size_t length) {
    // The io pointer is the output vector passed to png_set_write_fn in encodeInto.
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Output goes straight into memory, so there is nothing to flush.
void noFlush(png_structp) {}

// PNG stores integers with the most significant byte first.
std::uint32_t bigEndian32(const std::uint8_t* p) {
    return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
           (static_cast<std::uint32_t>(p[2]) << 8) | static_cast<std::uint32_t>(p[3]);
}

// libpng reports errors with longjmp; nothing with a destructor may be created
// between setjmp and the libpng calls, so the buffers are owned by the caller.
bool encodeInto(const RawImage& image, std::vector<png_bytep>& rows, std::vector<std::uint8_t>& out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // A libpng error jumps back here with a nonzero result; the structs are freed and failure is
    // reported.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, appendToVector, noFlush);
    // zlib level 3 on the 0..9 scale.
    png_set_compression_level(png, 3);
    // Bit depth 8; the colour type follows channels, which encode has limited to 3 or 4.
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 image.channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

std::vector<std::uint8_t> PngCodec::encode(const RawImage& image) {
    // The size is computed in size_t; for example a 256×128 RGBA image must hold exactly 131072
    // bytes, and any mismatch throws.
    if (image.width <= 0 || image.height <= 0 || (image.channels != 3 && image.channels != 4) ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) *
                                   static_cast<std::size_t>(image.channels)) {
        throw std::runtime_error("PNG encoder: inconsistent image");
    }
    std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
    std::size_t stride = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.channels);
    // libpng takes non-const row pointers but only reads them when writing.
    auto* base = const_cast<std::uint8_t*>(image.pixels.data());
    // Row y starts y·stride bytes into the pixels, top row first.
    for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = base + y * stride;
    std::vector<std::uint8_t> out;
    if (!encodeInto(image, rows, out)) throw std::runtime_error("PNG encoder: libpng failed");
    return out;
}

bool PngCodec::readHeader(const std::vector<std::uint8_t>& bytes, Header& header) {
    static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // Signature, chunk length and type, then the 13 IHDR bytes.
    if (bytes.size() < 8 + 8 + 13) return false;
    for (int i = 0; i < 8; ++i) {
        if (bytes[static_cast<std::size_t>(i)] != signature[i]) return false;
    }
    // IHDR must be the first chunk: a length of 13, then its type.
    const std::uint8_t* chunk = bytes.data() + 8;
    if (bigEndian32(chunk) != 13 || chunk[4] != 'I' || chunk[5] != 'H' || chunk[6] != 'D' || chunk[7] != 'R') {
        return false;
    }
    const std::uint8_t* ihdr = chunk + 8;
    header.width = static_cast<int>(bigEndian32(ihdr));
    header.height = static_cast<int>(bigEndian32(ihdr + 4));
    header.bitDepth = ihdr[8];
    header.colorType = ihdr[9];
    // Bytes 10 and 11, compression and filter method, are skipped; interlace is byte 12.
    header.interlace = ihdr[12];
    return true;
}

bool PngCodec::decode(const std::vector<std::uint8_t>& bytes, RawImage& image, std::string& error) {
    Header header;
    if (!readHeader(bytes, header)) {
        error = "not a PNG file";
        return false;
    }
    // Only colour types 2 and 6 pass; grey and palette files are refused.
    if (header.colorType != 2 && header.colorType != 6) {
        error = "colour type " + std::to_string(header.colorType) + " (expected RGB or RGBA)";
        return false;
    }
    // The simplified API needs a zeroed struct with its version set.
    png_image pi{};
    pi.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&pi, bytes.data(), bytes.size())) {
        error = pi.message;
        return false;
    }
    int channels = header.colorType == 6 ? 4 : 3;
    // The format matches the file's channels, so the pixels come out as stored.
    pi.format = channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    image.width = static_cast<int>(pi.width);
    image.height = static_cast<int>(pi.height);
    image.channels = channels;
    // PNG_IMAGE_SIZE gives the buffer size for this format and size; a stride of 0 asks for packed
    // rows.
    image.pixels.assign(PNG_IMAGE_SIZE(pi), 0);
    if (!png_image_finish_read(&pi, nullptr, image.pixels.data(), 0, nullptr)) {
        error = pi.message;
        png_image_free(&pi);
        return false;
    }
    return true;
}
