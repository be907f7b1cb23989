/*
 * Wraps FreeType to turn one font file into coverage masks. The constructor opens a library and a
 * face, each owned by a unique pointer with its own deleter. glyph sets the size and an optional
 * horizontal stretch on the face, loads and renders one character, and copies its grey bitmap into
 * a Mask. text decodes UTF-8, advances the pen with kerning, and renders each glyph unhinted at
 * its fractional pen offset. It then merges all the glyphs into one mask sized to their joint
 * bounds. Both methods change the face's size on each call.
 */
#include "FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace {

// The lead byte's top bits give the number of continuation bytes. A byte that starts no valid
// sequence, or a sequence cut off by the end of the string, becomes U+FFFD, and decoding resumes
// at the next byte.
std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The lead byte keeps only its payload bits. For the bytes 0xC3 0xA9: 0xC3 & 0x1F = 3,
        // then (3 << 6) | 0x29 = 0xE9.
        char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
        for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

} // namespace

void FontFace::LibraryDeleter::operator()(FT_LibraryRec_* lib) const { FT_Done_FreeType(lib); }
void FontFace::FaceDeleter::operator()(FT_FaceRec_* f) const { FT_Done_Face(f); }

FontFace::FontFace(const std::string& path) {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) throw std::runtime_error("FreeType could not be initialised");
    library.reset(lib);
    FT_Face f = nullptr;
    if (FT_New_Face(lib, path.c_str(), 0, &f) != 0) throw std::runtime_error("cannot open font " + path);
    face.reset(f);
}

FontFace::~FontFace() {
    // The face must go before its library.
    face.reset();
    library.reset();
}

// Folders are tried in order and the first regular file wins; filesystem errors count as not
// found.
std::string FontFace::locate(const std::string& fileName) {
    static const char* const folders[] = {
        "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF",
        "/usr/share/fonts/truetype", "/usr/local/share/fonts", "/usr/share/fonts/dejavu-sans-fonts",
        "/usr/share/fonts/dejavu-serif-fonts"};
    for (const char* folder : folders) {
        std::filesystem::path candidate = std::filesystem::path(folder) / fileName;
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate.string();
    }
    throw std::runtime_error("font " + fileName + " not found (install the fonts-dejavu-core package)");
}

void FontFace::setSize(float pixelSize) const {
    // At 72 dpi one point is one pixel, and FreeType takes sizes in 26.6 fixed point, so 12 pixels
    // becomes 768.
    FT_Set_Char_Size(face.get(), 0, static_cast<FT_F26Dot6>(std::lround(pixelSize * 64.0f)), 72, 72);
}

bool FontFace::hasGlyph(char32_t code) const { return FT_Get_Char_Index(face.get(), code) != 0; }

FontFace::Glyph FontFace::glyph(char32_t code, float pixelSize, bool hinted, float shiftX, float xScale) const {
    Glyph g;
    setSize(pixelSize);
    // xScale is given in 16.16 fixed point and stretches only the x axis; 0.9 becomes 58982.
    FT_Matrix stretch{static_cast<FT_Fixed>(std::lround(xScale * 65536.0f)), 0, 0, 0x10000};
    FT_Set_Transform(face.get(), &stretch, nullptr);
    FT_Int32 flags = hinted ? FT_LOAD_DEFAULT : (FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP);
    FT_Error loadError = FT_Load_Char(face.get(), code, flags | FT_LOAD_NO_BITMAP);
    // The transform is cleared right after loading, so later loads on this face start from
    // identity.
    FT_Set_Transform(face.get(), nullptr, nullptr);
    if (loadError != 0) return g;
    FT_GlyphSlot slot = face->glyph;
    // Hinted advances are rounded 26.6 values. Unhinted advances use the linear advance in 16.16,
    // which keeps the sub-pixel precision that text layout relies on.
    g.advance = hinted ? static_cast<float>(slot->advance.x) / 64.0f
                       : static_cast<float>(slot->linearHoriAdvance) / 65536.0f;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return g;
    // The offset moves the outline before rendering, so the bitmap carries the fraction while left
    // stays whole. An offset of 0.25 becomes 16 in 26.6 units.
    if (shiftX != 0.0f) FT_Outline_Translate(&slot->outline, static_cast<FT_Pos>(std::lround(shiftX * 64.0f)), 0);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return g;
    const FT_Bitmap& bm = slot->bitmap;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.coverage = Mask(static_cast<int>(bm.width), static_cast<int>(bm.rows));
    for (unsigned y = 0; y < bm.rows; ++y) {
        // Each row starts at its own pitch, which can differ from the width.
        const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
        for (unsigned x = 0; x < bm.width; ++x) {
            g.coverage.set(static_cast<int>(x), static_cast<int>(y), static_cast<float>(row[x]) / 255.0f);
        }
    }
    return g;
}

FontFace::Text FontFace::text(const std::string& utf8, float pixelSize, float tracking) const {
    struct Placed {
        Glyph glyph;
        int x;
        int y;
    };
    std::u32string codes = decodeUtf8(utf8);
    std::vector<Placed> placed;
    float pen = 0.0f;
    FT_UInt previous = 0;
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool any = false;
    for (char32_t c : codes) {
        // Unfitted kerning comes back scaled to the face's current size, so the size is set before
        // the query.
        setSize(pixelSize);
        FT_UInt index = FT_Get_Char_Index(face.get(), c);
        if (previous != 0 && index != 0 && FT_HAS_KERNING(face.get())) {
            FT_Vector delta{};
            FT_Get_Kerning(face.get(), previous, index, FT_KERNING_UNFITTED, &delta);
            pen += static_cast<float>(delta.x) / 64.0f;
        }
        previous = index;
        // The pen is split into whole pixels, used for placement, and a fraction passed to glyph.
        // At pen 10.3 the glyph is rendered 0.3 pixels to the right and placed from x 10.
        float whole = std::floor(pen);
        Glyph g = glyph(c, pixelSize, false, pen - whole);
        int gx = static_cast<int>(whole) + g.left;
        // y grows downward with the baseline at 0, so the bitmap starts top pixels above it.
        int gy = -g.top;
        if (!g.coverage.empty()) {
            if (!any) {
                minX = gx;
                minY = gy;
                maxX = gx + g.coverage.width();
                maxY = gy + g.coverage.height();
                any = true;
            } else {
                minX = std::min(minX, gx);
                minY = std::min(minY, gy);
                maxX = std::max(maxX, gx + g.coverage.width());
                maxY = std::max(maxY, gy + g.coverage.height());
            }
        }
        // Blank glyphs such as a space add nothing to the bounds but still advance the pen.
        pen += g.advance + tracking;
        placed.push_back(Placed{std::move(g), gx, gy});
    }
    Text t;
    // Tracking is added after every glyph, so the last addition is taken back off.
    t.advance = pen - tracking;
    if (!any) return t;
    // Glyphs are merged by maximum, so overlapping edges never exceed full coverage.
    t.coverage = Mask(maxX - minX, maxY - minY);
    for (const Placed& p : placed) {
        if (!p.glyph.coverage.empty()) t.coverage.combineMax(p.glyph.coverage, p.x - minX, p.y - minY);
    }
    // Moving everything by -minX and -minY puts the pen start and the baseline in mask
    // coordinates.
    t.originX = static_cast<float>(-minX);
    t.baseline = static_cast<float>(-minY);
    return t;
}
