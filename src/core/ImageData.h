#ifndef MARTEN_IMAGEDATA_H
#define MARTEN_IMAGEDATA_H

#include <string>
#include <vector>

// Pixels of a BMP read through SDL: 3 bytes per pixel, rows bottom-up.
struct ImageData {
    // 3 once loaded; 0 when the file could not be read.
    int channels = 0;
    // Size in pixels; 0 x 0 when the file could not be read.
    //@{
    int width = 0;
    int height = 0;
    //@}
    // width * height * 3 bytes, R, G, B, bottom row first; empty on failure.
    std::vector<unsigned char> data;

    // Reads a BMP file with SDL's own reader. A file that cannot be read
    // prints "Failed loading <path> " and gives an empty picture.
    static ImageData readBMP(const std::string& path);
};

#endif
