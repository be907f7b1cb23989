/*
 * Builds a white font texture holding two character sets in a grid of cells, and checks such a
 * texture after it is read back. build asks unicodeFor which character each code shows. Printable
 * ASCII maps to itself, and codes 128 to 159 go through the Windows-1252 table. drawCell renders
 * each character hinted, narrowing and then shrinking it until it stays clear of the guard band.
 * check verifies the sheet's size, the guard rows, that glyphs are present, their colour, and that
 * the two sets differ.
 */
#include "FontSheet.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// Pixel row of the baseline inside a cell: capitals rise to about row 2,
// descenders reach row 14 (a row higher when a shadow needs the room).
constexpr int kBaseline = 12;
constexpr int kTopLimit = 1;  // first row ink may use
constexpr int kBottomLimit = 15; // first row ink may not use
constexpr int kRightLimit = 15;  // first column ink may not use

// Windows-1252 assigns these to codes 128 to 159. Zeros mark its five unassigned codes, which
// unicodeFor returns as 0 and drawCell leaves blank.
const char32_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

} // namespace

char32_t FontSheet::unicodeFor(int code) {
    if (code >= 32 && code < 127) return static_cast<char32_t>(code);
    if (code >= 128 && code < 160) return kCp1252High[code - 128];
    // Control codes, 127, and 160 and above map to 0, which gives an empty cell.
    return 0;
}

void FontSheet::drawCell(Canvas& sheet, int cell, char32_t code, const Style& style) {
    if (code == 0 || code == U' ' || style.face == nullptr || !style.face->hasGlyph(code)) return;
    // A shadow needs one pixel to the right and below, so the width limit, the bottom limit and
    // the baseline each shrink by one.
    int shadow = style.shadow ? 1 : 0;
    int maxWidth = kRightLimit - shadow;
    int maxBottom = kBottomLimit - shadow;
    int baseline = kBaseline - shadow;
    // Wide glyphs (W, M, %) are narrowed to fit; a glyph too tall for the cell
    // (accented capitals) is drawn smaller.
    FontFace::Glyph g;
    bool fits = false;
    // The outer loop steps the size down by 1 pixel, to no less than 7. The inner loop narrows
    // from xScale by 0.04 down to 0.6, stopping at the first width within maxWidth. For example, a
    // W rendered too wide is retried at 0.96 of the width, then 0.92, and so on.
    for (float size = style.pixelSize; size >= 7.0f && !fits; size -= 1.0f) {
        for (float xs = style.xScale; xs >= 0.6f; xs -= 0.04f) {
            g = style.face->glyph(code, size, true, 0.0f, xs);
            if (g.coverage.width() <= maxWidth) break;
        }
        int top = baseline - g.top;
        // top counts rows from the cell's top edge; the ink must start at or below kTopLimit and
        // end before maxBottom.
        fits = g.coverage.width() <= maxWidth && top >= kTopLimit && top + g.coverage.height() <= maxBottom;
        // Plain ASCII must keep one height, or text would look uneven.
        if (!fits && code < 127) {
            throw std::runtime_error("font sheet: glyph " + std::to_string(static_cast<unsigned>(code)) +
                                     " does not fit a cell at " + std::to_string(style.pixelSize) + " pixels");
        }
    }
    // A non-ASCII glyph that never fitted is still drawn from its last attempt, clipped by the
    // checks below.
    if (g.coverage.empty()) return;
    int w = g.coverage.width();
    // Glyphs centre on x 7.5 and are then clamped to end within maxWidth, so a 9-pixel glyph
    // starts at column 3.
    int left = static_cast<int>(std::lround(7.5f - 0.5f * static_cast<float>(w)));
    left = std::clamp(left, 0, std::max(0, maxWidth - w));
    int top = std::max(kTopLimit, baseline - g.top);
    int cellX = (cell % kGrid) * kCell;
    int cellY = (cell / kGrid) * kCell;
    for (int y = 0; y < g.coverage.height(); ++y) {
        for (int x = 0; x < w; ++x) {
            int px = left + x;
            int py = top + y;
            if (px >= maxWidth || py >= maxBottom) continue; // never spill into the guard band
            float c = g.coverage.at(x, y);
            if (c <= 0.0f) continue;
            // All of this glyph's shadow is blended before any of its white pixels, so the glyph
            // covers its own shadow.
            if (shadow) sheet.blend(cellX + px + 1, cellY + py + 1, Color(0.0f, 0.0f, 0.0f, 0.75f * c));
        }
    }
    for (int y = 0; y < g.coverage.height(); ++y) {
        for (int x = 0; x < w; ++x) {
            int px = left + x;
            int py = top + y;
            if (px >= maxWidth || py >= maxBottom) continue;
            float c = g.coverage.at(x, y);
            if (c > 0.0f) sheet.blend(cellX + px, cellY + py, Color(1.0f, 1.0f, 1.0f, c));
        }
    }
}

Canvas FontSheet::build(const Style& firstSet, const Style& secondSet) {
    // Transparent white: tinting never pulls dark fringes from empty texels.
    Canvas sheet(kSize, kSize, Color(1.0f, 1.0f, 1.0f, 0.0f));
    for (int k = 0; k < kCodesPerSet; ++k) {
        char32_t code = unicodeFor(k + kFirstCode);
        drawCell(sheet, k, code, firstSet);
        // The second set's cells follow the first's by kCodesPerSet and hold the same codes in the
        // second style.
        drawCell(sheet, k + kCodesPerSet, code, secondSet);
    }
    return sheet;
}

std::vector<std::string> FontSheet::check(const RawImage& sheet, bool whiteGlyphs) {
    std::vector<std::string> problems;
    if (sheet.width != kSize || sheet.height != kSize || sheet.channels != 4) {
        problems.push_back("font sheet must be 256 x 256 RGBA");
        return problems;
    }
    // Pixels are tightly packed RGBA rows, kSize wide.
    auto px = [&](int x, int y) { return sheet.pixels.data() + (static_cast<std::size_t>(y) * kSize + static_cast<std::size_t>(x)) * 4u; };
    int nonWhite = 0;
    int differences = 0;
    for (int cell = 0; cell < kGrid * kGrid; ++cell) {
        int cx = (cell % kGrid) * kCell;
        int cy = (cell / kGrid) * kCell;
        // Both sets map a cell to a code the same way, from the cell's position within its set.
        int code = (cell % kCodesPerSet) + kFirstCode;
        int ink = 0;
        bool guardTouched = false;
        for (int y = 0; y < kCell; ++y) {
            for (int x = 0; x < kCell; ++x) {
                const std::uint8_t* p = px(cx + x, cy + y);
                // Fully transparent texels are skipped, so their colour does not matter.
                if (p[3] == 0) continue;
                if (y == 0 || y == kCell - 1 || x == kCell - 1) guardTouched = true;
                // Only alpha of 64 or more counts as ink, so faint antialiasing alone does not
                // make a glyph count as shown.
                if (p[3] >= 64) ++ink;
                if (whiteGlyphs && (p[0] != 255 || p[1] != 255 || p[2] != 255)) ++nonWhite;
                // Without whiteGlyphs, grey pixels with equal channels are accepted, which
                // includes black shadow.
                if (!whiteGlyphs && (p[0] != p[1] || p[1] != p[2])) ++nonWhite;
            }
        }
        std::string where = "cell " + std::to_string(cell) + " (code " + std::to_string(code) + ")";
        if (guardTouched) problems.push_back(where + " has ink on its top row, bottom row or right column");
        if (code > 32 && code < 127 && ink < 2) problems.push_back(where + " shows no glyph");
        if (code == 32 && ink != 0) problems.push_back(where + " (space) is not empty");
    }
    // Compares the top half with the bottom half, alpha by alpha; fewer than 500 differing pixels
    // means the second set repeats the first.
    for (int y = 0; y < kSize / 2; ++y) {
        for (int x = 0; x < kSize; ++x) {
            if (px(x, y)[3] != px(x, y + kSize / 2)[3]) ++differences;
        }
    }
    if (nonWhite > 0) {
        problems.push_back(std::to_string(nonWhite) +
                           (whiteGlyphs ? " visible pixels are not white" : " pixels are not grey"));
    }
    if (differences < 500) problems.push_back("the two character sets look the same");
    return problems;
}
