/*
 * Builds the benchmark inputs byte by byte from fixed seeds, so every call with the same arguments
 * returns the same bytes. makePicture and makeIndexedPicture supply the pixels, and the TGA, BMP
 * and PCX encoders lay those pixels out with their own headers and run-length coders. The mesh
 * makers build grids whose heights come from the shared height(), and makeXmlModel writes text
 * through append(). scratchDir() is created once and holds the files that makePNG and writeScratch
 * produce, and readFile reads them back.
 */
#include "BenchData.h"

#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "gen_assets/Writer3DS.h"
#include "gen_assets/WriterMD2.h"
#include "image/PngWriter.h"

namespace benchdata {

namespace {

// Low byte first: 0x1234 becomes 0x34 then 0x12. Only the low 16 bits of v are written.
void le16(Bytes& f, unsigned v) {
    f.push_back(static_cast<uint8_t>(v & 255));
    f.push_back(static_cast<uint8_t>(v >> 8 & 255));
}
// Low half first, so 0x11223344 becomes 44 33 22 11.
void le32(Bytes& f, uint32_t v) {
    le16(f, v & 0xffff);
    le16(f, v >> 16);
}

// The band a pixel lies in: 0 flat, 1 gradient, 2 noise.
int band(int x, int y) { return (x / 64 + y / 64) % 3; }

// The format attribute lets the compiler check each call's arguments against its printf format
// string.
void append(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
void append(std::string& out, const char* format, ...) {
    // Each formatted piece has to fit this 256-byte stack buffer. append() adds exactly the count
    // that vsnprintf returns.
    char line[256];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    out.append(line, static_cast<size_t>(n));
}

// Copies the text's characters into a byte vector, with no terminating zero.
Bytes toBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

}  // namespace

const std::string& scratchDir() {
    // The static local runs the lambda only once, on first call, and C++ makes that initialisation
    // thread-safe. Later calls return the same string.
    static const std::string dir = [] {
        std::string d;
        // A set MARTEN_BENCH_DIR wins. Otherwise the user id keeps two users' scratch files apart
        // under the temporary directory.
        if (const char* env = std::getenv("MARTEN_BENCH_DIR")) d = env;
        else d = (std::filesystem::temp_directory_path() / ("marten-bench-" + std::to_string(getuid()))).string();
        // Creates the directory and any missing parents. std::filesystem throws if it cannot.
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives the same empty result as an empty file.
    if (!in) return {};
    // Reads every byte up to end of file. In binary mode no line endings are translated.
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

std::string writeScratch(const std::string& name, const Bytes& bytes) {
    const std::string path = scratchDir() + "/" + name;
    // Rewrites the file only when its current contents differ, so repeated runs leave an identical
    // file untouched.
    if (readFile(path) != bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    return path;
}

// MARTEN_SOURCE_DIR is a string macro that the build has to define.
std::string sourceDir() { return MARTEN_SOURCE_DIR; }

Bytes makePicture(int w, int h, int channels) {
    Bytes p(static_cast<size_t>(w) * h * channels);
    // The seed advances once per pixel in every band, so a noise pixel's value depends only on its
    // position.
    uint32_t seed = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* o = &p[(static_cast<size_t>(y) * w + x) * channels];
            // A 32-bit linear congruential step. Unsigned overflow wraps modulo 2^32. Only the
            // high bytes are used below, because they vary most.
            seed = seed * 1664525u + 1013904223u;
            switch (band(x, y)) {
            case 0: o[0] = 200; o[1] = 40; o[2] = 90; break;
            // A gradient that wraps every 256 pixels through the uint8_t casts.
            case 1: o[0] = static_cast<uint8_t>(x); o[1] = static_cast<uint8_t>(y); o[2] = static_cast<uint8_t>(x + y); break;
            default: o[0] = seed >> 24; o[1] = seed >> 16; o[2] = seed >> 8; break;
            }
            // Alpha ramps from 0 at the left edge to 255 at the right, e.g. x = 2047 of 2048 gives
            // 255. The w > 1 test avoids dividing by zero for a one-pixel-wide picture.
            if (channels == 4) o[3] = static_cast<uint8_t>(x * 255 / (w > 1 ? w - 1 : 1));
        }
    return p;
}

Bytes makeIndexedPicture(int w, int h) {
    // One index byte per pixel, row-major, top row first.
    Bytes p(static_cast<size_t>(w) * h);
    uint32_t seed = 777;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int b = band(x, y);
            // For example, x = 100, y = 20 lies in band 1, which gives index 100/8 + 20/8 = 12 + 2
            // = 14. Band 0 is always 17, and band 2 is the seed's top byte.
            p[static_cast<size_t>(y) * w + x] =
                static_cast<uint8_t>(b == 0 ? 17 : b == 1 ? (x / 8 + y / 8) : seed >> 24);
        }
    return p;
}

Bytes makePalette() {
    // 256 entries of R, G, B in that order: R rises, G falls, and B is i * 7 wrapped to a byte.
    Bytes pal(768);
    for (int i = 0; i < 256; ++i) {
        pal[3 * i] = static_cast<uint8_t>(i);
        pal[3 * i + 1] = static_cast<uint8_t>(255 - i);
        pal[3 * i + 2] = static_cast<uint8_t>(i * 7);
    }
    return pal;
}

Bytes makeTGA(int w, int h, int channels, bool rle) {
    const Bytes p = makePicture(w, h, channels);
    // The first 12 header bytes: no ID field and no colour map. Type 10 is run-length true colour
    // and type 2 is raw true colour. The colour-map fields and the x/y origin are all zero.
    Bytes f = {0, 0, static_cast<uint8_t>(rle ? 10 : 2), 0, 0, 0, 0, 0, 0, 0, 0, 0};
    le16(f, w);
    le16(f, h);
    f.push_back(static_cast<uint8_t>(channels * 8));
    // The descriptor gives 8 alpha bits for 32-bit pictures. Its top-left origin bit stays clear.
    f.push_back(channels == 4 ? 8 : 0);
    const size_t n = static_cast<size_t>(w) * h;
    // Headroom for packet header bytes on top of the pixel data, so the RLE path rarely has to
    // reallocate.
    f.reserve(f.size() + n * channels + n / 64);
    // Writes one pixel in TGA's blue, green, red (alpha) byte order.
    auto put = [&](size_t i) {
        const uint8_t* s = &p[i * channels];
        f.push_back(s[2]);
        f.push_back(s[1]);
        f.push_back(s[0]);
        if (channels == 4) f.push_back(s[3]);
    };
    auto same = [&](size_t a, size_t b) { return std::memcmp(&p[a * channels], &p[b * channels], channels) == 0; };
    if (!rle) {
        for (size_t i = 0; i < n; ++i) put(i);
        return f;
    }
    // Packets never cross a row, as the format asks of writers.
    for (size_t row = 0; row < static_cast<size_t>(h); ++row) {
        const size_t rowEnd = (row + 1) * w;
        size_t i = row * w;
        while (i < rowEnd) {
            size_t run = 1;
            while (i + run < rowEnd && run < 128 && same(i, i + run)) ++run;
            if (run >= 2) {
                // A run packet's header is 0x80 | (run - 1): two equal pixels give 129, and 128
                // give 255.
                f.push_back(static_cast<uint8_t>(127 + run));
                put(i);
                i += run;
                continue;
            }
            size_t lit = 1;
            while (i + lit < rowEnd && lit < 128 && !(i + lit + 1 < rowEnd && same(i + lit, i + lit + 1))) ++lit;
            // A literal packet's header is its count minus one, from 0 to 127.
            f.push_back(static_cast<uint8_t>(lit - 1));
            for (size_t k = 0; k < lit; ++k) put(i + k);
            i += lit;
        }
    }
    return f;
}

namespace {

// One row of 8-bit indices in RLE8: runs, absolute blocks of 3 or more
// literals (padded to a word), end of line.
void rle8Row(Bytes& f, const uint8_t* row, int w) {
    // Each row is coded on its own and ends with an end-of-line mark. Runs and literals are capped
    // at 255 because a count is one byte.
    int i = 0;
    while (i < w) {
        int run = 1;
        while (i + run < w && run < 255 && row[i + run] == row[i]) ++run;
        if (run >= 2) {
            f.push_back(static_cast<uint8_t>(run));
            f.push_back(row[i]);
            i += run;
            continue;
        }
        int lit = 1;
        while (i + lit < w && lit < 255 && !(i + lit + 1 < w && row[i + lit] == row[i + lit + 1])) ++lit;
        // Absolute mode needs at least 3 bytes, because counts 0, 1 and 2 after a zero byte are
        // escapes. One or two lone pixels therefore go out as runs of length 1.
        if (lit < 3) {
            for (int k = 0; k < lit; ++k) {
                f.push_back(1);
                f.push_back(row[i + k]);
            }
        } else {
            f.push_back(0);
            f.push_back(static_cast<uint8_t>(lit));
            f.insert(f.end(), row + i, row + i + lit);
            // An absolute block has to end on a 16-bit boundary, so odd counts get one zero byte
            // of padding.
            if (lit & 1) f.push_back(0);
        }
        i += lit;
    }
    f.push_back(0);
    f.push_back(0);
}

}  // namespace

Bytes makeBMP(int w, int h, int bits, bool rle8) {
    const bool indexed = bits == 8;
    const Bytes p = indexed ? makeIndexedPicture(w, h) : makePicture(w, h, 3);
    // Rows are padded to a multiple of 4 bytes. For example, 2047 pixels at 24 bits is 6141 bytes,
    // rounded up to 6144.
    const size_t stride = (static_cast<size_t>(w) * bits + 31) / 32 * 4;
    const uint32_t paletteBytes = indexed ? 1024 : 0;
    // 14-byte file header plus 40-byte info header, plus 256 four-byte palette entries when
    // indexed (1078 bytes in total).
    const uint32_t offset = 14 + 40 + paletteBytes;
    Bytes pixels;
    // For RLE8 the rows vary in length, so this is only an estimate. The 2 covers the
    // end-of-bitmap mark.
    pixels.reserve(stride * h + 2);
    for (int y = h - 1; y >= 0; --y) {   // bottom row first
        // RLE rows are read one byte per pixel, so rle8 is meant to go with 8 bits.
        const uint8_t* row = &p[static_cast<size_t>(y) * w * (indexed ? 1 : 3)];
        if (rle8) {
            rle8Row(pixels, row, w);
            continue;
        }
        const size_t start = pixels.size();
        if (indexed) {
            pixels.insert(pixels.end(), row, row + w);
        } else {
            for (int x = 0; x < w; ++x) {
                pixels.push_back(row[3 * x + 2]);
                pixels.push_back(row[3 * x + 1]);
                pixels.push_back(row[3 * x]);
            }
        }
        // Pads the raw row with zeros up to the 4-byte stride.
        pixels.resize(start + stride, 0);
    }
    if (rle8) {
        // End-of-bitmap mark (0, 1) after the last row's end-of-line.
        pixels.push_back(0);
        pixels.push_back(1);
    }
    Bytes f = {'B', 'M'};
    // The file size field is the header and palette offset plus the pixel bytes.
    le32(f, offset + static_cast<uint32_t>(pixels.size()));
    le32(f, 0);
    le32(f, offset);
    le32(f, 40);
    // A positive height marks the rows as stored bottom row first, which matches the loop above.
    le32(f, w);
    le32(f, h);
    le16(f, 1);
    le16(f, bits);
    // Compression 1 is BI_RLE8 and 0 is uncompressed BI_RGB.
    le32(f, rle8 ? 1 : 0);
    le32(f, static_cast<uint32_t>(pixels.size()));
    // 2835 pixels per metre horizontally and vertically, about 72 dpi.
    le32(f, 2835);
    le32(f, 2835);
    // 256 palette colours are used when indexed. The final zero means all colours are important.
    le32(f, indexed ? 256 : 0);
    le32(f, 0);
    if (indexed) {
        const Bytes pal = makePalette();
        for (int i = 0; i < 256; ++i) {
            // Palette entries are stored blue, green, red, then a reserved zero byte.
            f.push_back(pal[3 * i + 2]);
            f.push_back(pal[3 * i + 1]);
            f.push_back(pal[3 * i]);
            f.push_back(0);
        }
    }
    f.insert(f.end(), pixels.begin(), pixels.end());
    return f;
}

namespace {

// One plane row in PCX's run-length code: runs of up to 63, and a single
// byte of 0xC0 or more as a run of one.
void pcxRow(Bytes& f, const uint8_t* row, size_t n) {
    // Runs are capped at 63 because the count sits in the low 6 bits of a 0xC0 byte.
    size_t i = 0;
    while (i < n) {
        size_t run = 1;
        while (i + run < n && run < 63 && row[i + run] == row[i]) ++run;
        // A lone byte of 0xC0 or more would be read as a count, so it is wrapped as a run of one.
        // For example, 0xC5 is written as 0xC1 0xC5, while a lone 0x40 is written bare.
        if (run > 1 || row[i] >= 0xC0) f.push_back(static_cast<uint8_t>(0xC0 | run));
        f.push_back(row[i]);
        i += run;
    }
}

}  // namespace

Bytes makePCX(int w, int h, int bits) {
    const bool indexed = bits == 8;
    const int planes = indexed ? 1 : 3;
    // Bytes per plane line are rounded up to even, so 2047 pixels give 2048.
    const size_t bytesPerLine = (static_cast<size_t>(w) + 1) & ~size_t(1);
    Bytes f(128, 0);
    f[0] = 10;   // ZSoft
    f[1] = 5;    // version 3.0 with a 256-colour palette
    f[2] = 1;    // run-length encoded
    f[3] = 8;    // bits per pixel and plane
    auto put16At = [&](size_t at, unsigned v) {
        f[at] = static_cast<uint8_t>(v & 255);
        f[at + 1] = static_cast<uint8_t>(v >> 8);
    };
    // The window's minimum corner stays at the zeros already in f, so xmax = w - 1 and ymax = h -
    // 1 give the full size.
    put16At(8, static_cast<unsigned>(w - 1));
    put16At(10, static_cast<unsigned>(h - 1));
    // 72 dpi horizontally and vertically.
    put16At(12, 72);
    put16At(14, 72);
    f[65] = static_cast<uint8_t>(planes);
    put16At(66, static_cast<unsigned>(bytesPerLine));
    // Palette info 1 marks a colour picture.
    put16At(68, 1);
    const Bytes p = indexed ? makeIndexedPicture(w, h) : makePicture(w, h, 3);
    // Only the first w bytes are rewritten for each plane, so the padding byte of an odd width
    // stays zero.
    Bytes line(bytesPerLine, 0);
    for (int y = 0; y < h; ++y) {
        // Each picture row is written as its planes in turn, red, green, then blue for 24 bits.
        // Every plane line is run-length coded separately.
        for (int plane = 0; plane < planes; ++plane) {
            for (int x = 0; x < w; ++x)
                line[x] = indexed ? p[static_cast<size_t>(y) * w + x] : p[(static_cast<size_t>(y) * w + x) * 3 + plane];
            pcxRow(f, line.data(), bytesPerLine);
        }
    }
    if (indexed) {
        // Marker byte 12 introduces the 768-byte RGB palette at the file's end.
        f.push_back(12);
        const Bytes pal = makePalette();
        f.insert(f.end(), pal.begin(), pal.end());
    }
    return f;
}

Bytes makePNG(int w, int h, int channels) {
    // The file name carries the size and channel count, so pictures of different shapes do not
    // overwrite each other's files.
    const std::string path = scratchDir() + "/picture_" + std::to_string(w) + "x" + std::to_string(h) + "_" +
                             std::to_string(channels) + ".png";
    PngWriter::write(path, w, h, channels, makePicture(w, h, channels));
    // The PNG is written to disk and read back. If either step fails, the result is empty.
    return readFile(path);
}

namespace {

// A gently rolling height over the grid, so that normals differ.
float height(int x, int y) { return static_cast<float>(((x * 7 + y * 13) % 17)) * 0.125f; }

}  // namespace

// A 1,000,000-triangle request gives 500,000 quads: 62 objects of 8000 quads and a last one of
// 4000.
Bytes make3DS(int triangles) {
    const int columns = 100;
    const int quadsPerObject = 8000;
    int quadsLeft = triangles / 2;
    std::vector<Writer3DS::Mesh> meshes;
    Writer3DS::Material material;
    material.name = "grey";
    material.color[0] = material.color[1] = material.color[2] = 180;
    int rowBase = 0;
    while (quadsLeft > 0) {
        const int quads = std::min(quadsLeft, quadsPerObject);
        // 8000 quads over 100 columns give 80 rows, i.e. 81 × 101 = 8181 vertices, which fits the
        // 16-bit face indices. Because triangles is a multiple of 200, quads is a whole number of
        // rows.
        const int rows = quads / columns;
        Writer3DS::Mesh m;
        m.name = "tile" + std::to_string(meshes.size());
        m.material = material.name;
        for (int y = 0; y <= rows; ++y)
            for (int x = 0; x <= columns; ++x) {
                // rowBase places each object's rows after the previous object's, so the objects
                // tile one continuous plane.
                m.vertices.insert(m.vertices.end(), {x * 0.5f, (rowBase + y) * 0.5f, height(x, rowBase + y)});
                // Texture coordinates span 0 to 1 across each object on its own.
                m.texCoords.insert(m.texCoords.end(), {x / float(columns), y / float(rows)});
            }
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < columns; ++x) {
                // a and b are neighbours in one vertex row, and c and d sit directly above them.
                // Indices are local to the object.
                const uint16_t a = static_cast<uint16_t>(y * (columns + 1) + x), b = a + 1,
                               c = static_cast<uint16_t>(a + columns + 1), d = c + 1;
                m.faces.insert(m.faces.end(), {a, b, d, a, d, c});
            }
        meshes.push_back(std::move(m));
        quadsLeft -= quads;
        rowBase += rows;
    }
    // Without the writer's minimal keyframer block (the last 14 bytes), on
    // which Irrlicht's 3DS loader never returns; the primary chunk shrinks to match.
    Bytes file = Writer3DS::write({material}, meshes);
    file.resize(file.size() - 14);
    const uint32_t length = static_cast<uint32_t>(file.size());
    // Rewrites the primary chunk's 4-byte little-endian length, found after its 2-byte id, so that
    // it matches the trimmed file.
    for (int i = 0; i < 4; ++i) file[2 + i] = static_cast<uint8_t>(length >> (8 * i));
    return file;
}

Bytes makeMD2(int triangles) {
    const int side = 45;   // 2025 vertices
    WriterMD2::Model model;
    // Texture coordinates are x * 5 and y * 5, at most 220, so they stay inside the 256 × 256
    // skin.
    model.skinWidth = model.skinHeight = 256;
    model.skinName = "skin.pcx";
    WriterMD2::Frame frame;
    frame.name = "stand01";
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            frame.vertices.insert(frame.vertices.end(), {x * 1.0f, y * 1.0f, height(x, y) * 4});
            model.texCoords.insert(model.texCoords.end(), {static_cast<int16_t>(x * 5), static_cast<int16_t>(y * 5)});
        }
    model.frames.push_back(std::move(frame));
    // Six indices per triangle: three vertex indices followed by three texture-coordinate indices.
    // They are equal because each vertex has its own coordinate.
    std::vector<int16_t> grid;
    for (int y = 0; y + 1 < side; ++y)
        for (int x = 0; x + 1 < side; ++x) {
            const int16_t a = static_cast<int16_t>(y * side + x), b = a + 1, c = static_cast<int16_t>(a + side),
                          d = c + 1;
            grid.insert(grid.end(), {a, d, b, a, d, b});
            grid.insert(grid.end(), {a, c, d, a, c, d});
        }
    // 44 × 44 cells at two triangles each give 3872 grid triangles.
    const size_t gridTriangles = grid.size() / 6;
    for (int t = 0; t < triangles; ++t) {
        // Once the grid is used up it repeats: triangle 3872 is grid triangle 0 again.
        const size_t g = static_cast<size_t>(t) % gridTriangles;
        model.triangles.insert(model.triangles.end(), grid.begin() + 6 * g, grid.begin() + 6 * g + 6);
    }
    return WriterMD2::write(model);
}

Bytes makeOBJ(int triangles) {
    const int columns = 1000;
    // 1,000,000 triangles give 500 rows, i.e. 501 × 1001 vertices. Any remainder below 2000
    // triangles is dropped.
    const int rows = triangles / 2 / columns;
    std::string text = "# A grid of " + std::to_string(triangles) + " triangles.\no grid\n";
    // An estimate of about 36 bytes of text per triangle, to avoid regrowing the string.
    text.reserve(static_cast<size_t>(triangles) * 36);
    for (int y = 0; y <= rows; ++y)
        for (int x = 0; x <= columns; ++x) append(text, "v %g %g %g\n", x * 0.5, y * 0.5, double(height(x, y)));
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x) {
            // OBJ indices start at 1, hence the + 1.
            const int a = y * (columns + 1) + x + 1, b = a + 1, c = a + columns + 1, d = c + 1;
            append(text, "f %d %d %d\nf %d %d %d\n", a, b, d, a, d, c);
        }
    return toBytes(text);
}

Bytes makeXmlModel(size_t targetBytes) {
    // About 150 bytes a vertex and its face.
    int side = 2;
    while (static_cast<size_t>(side) * side * 150 < targetBytes) ++side;
    // side grows to the smallest value with side² × 150 ≥ targetBytes. For 1,000,000 bytes that is
    // 82 (81² × 150 falls short), giving 6724 vertices and 81² = 6561 quads.
    const int quads = (side - 1) * (side - 1);
    std::string text;
    // An eighth extra headroom over the target, since the size estimate is rough.
    text.reserve(targetBytes + targetBytes / 8);
    text += "<?xml version=\"1.0\"?>\n<!-- A large ground plane for the reading benchmarks. -->\n<martenmodel>\n";
    append(text, "    <model name=\"bigplane\" numsubobjects=\"1\" nummaterials=\"1\" numofparallaxmap=\"1\">\n");
    text +=
        "        <material name=\"ground\" opacity=\"1\">\n"
        "            <ambient r=\"0.3\" g=\"0.3\" b=\"0.3\" a=\"1\" />\n"
        "            <diffuse r=\"0.9\" g=\"0.9\" b=\"0.9\" a=\"1\" />\n"
        "            <specular r=\"0.1\" g=\"0.1\" b=\"0.1\" a=\"1\" />\n"
        "            <texture colormap=\"Data/TModel/ground.png\" />\n"
        "        </material>\n"
        "        <parallaxmap name=\"groundheight\">\n"
        "            <texture heightmap=\"Data/TModel/ground_height.png\" />\n"
        "        </parallaxmap>\n";
    append(text, "        <object name=\"ground\" numvertices=\"%d\" numfaces=\"%d\">\n", side * side, quads);
    text +=
        "            <position x=\"0\" y=\"0\" z=\"0\" />\n"
        "            <orientation angle=\"0\" x=\"0\" y=\"1\" z=\"0\" />\n";
    // The plane is centred so that it starts at -300 on x and z, at 2.5 units per vertex. u and v
    // repeat every 4 vertices.
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            append(text, "            <vertex x=\"%g\" y=\"%g\" z=\"%g\" u0=\"%g\" v0=\"%g\" />\n", x * 2.5 - 300,
                   double(height(x, y)), y * 2.5 - 300, x * 0.25, y * 0.25);
    for (int y = 0; y + 1 < side; ++y)
        for (int x = 0; x + 1 < side; ++x) {
            // Each quad lists its corners in this order: the vertex, the one a row further, the
            // diagonal, then the next in the row.
            const int a = y * side + x;
            append(text,
                   "            <face a=\"%d\" b=\"%d\" c=\"%d\" d=\"%d\" materialindex=\"0\" parallaxmapindex=\"0\" />\n",
                   a, a + side, a + side + 1, a + 1);
        }
    text += "        </object>\n    </model>\n</martenmodel>\n";
    return toBytes(text);
}

}  // namespace benchdata
