/*
 * Writes packed 8-bit RGB or RGBA rows as a PNG, through stb_image_write in the Emscripten build
 * and libpng elsewhere. Both paths check the size and the pixel count before any file is opened.
 */
#include "image/PngWriter.h"

#ifdef __EMSCRIPTEN__
// No libpng in the browser build: stb's writer, from Debian's libstb-dev.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>
#else
#include <png.h>
#endif

#include <cstdio>
#include <memory>

bool PngWriter::write(const std::string& path, int width, int height, int channels,
                       const std::vector<uint8_t>& pixels, std::string* error) {
    // Stores the message only when the caller passed `error`, and always returns false, so each
    // failure is a single return.
    auto fail = [&](const std::string& message) {
        if (error) *error = message;
        return false;
    };
    if (width <= 0 || height <= 0 || (channels != 3 && channels != 4))
        return fail("bad picture size or channel count");
    const size_t rowBytes = static_cast<size_t>(width) * channels;
    // Only the first rowBytes * height bytes are written; any extra bytes are ignored.
    if (pixels.size() < rowBytes * static_cast<size_t>(height)) return fail("not enough pixel data");

#ifdef __EMSCRIPTEN__
    // The stride is rowBytes because rows are packed with no padding.
    if (!stbi_write_png(path.c_str(), width, height, channels, pixels.data(), static_cast<int>(rowBytes)))
        return fail("cannot write " + path);
    return true;
#else
    // The file closes on every return, including the one after a libpng error.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) return fail("cannot open " + path + " for writing");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        return fail("out of memory");
    }
    // libpng reports a write error by jumping back here with a non-zero result.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return fail("cannot write " + path);
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Rows go out one per call in stored order, so the first row in memory is the top of the
    // picture.
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(pixels.data() + rowBytes * static_cast<size_t>(y)));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
#endif
}
