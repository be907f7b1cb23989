#ifndef MARTEN_GEN_FONTSHEET_H
#define MARTEN_GEN_FONTSHEET_H

#include <string>
#include <vector>

#include "Canvas.h"
#include "FontFace.h"
#include "RawImage.h"

// Glyph sheet of the engine's bitmap fonts: 16 x 16 cells of 16 x 16 pixels.
// Cells 0..127 (top half) hold character codes 32..159 in the first style,
// cells 128..255 (bottom half) the same codes in the second style. The text
// code draws each cell as a 16-pixel quad and advances the pen by 12, so ink
// is centred in the cell and kept off the cell's top row, bottom row and
// right column, where linear filtering would blend in the neighbour cell.
// Glyphs are white with coverage in alpha, so the print colour tints them.
class FontSheet {
public:
    static constexpr int kCell = 16;
    static constexpr int kGrid = 16;
    static constexpr int kSize = kCell * kGrid;
    static constexpr int kFirstCode = 32;
    static constexpr int kCodesPerSet = 128;

    struct Style {
        const FontFace* face = nullptr;
        float pixelSize = 14.0f;
        float xScale = 1.0f; // widening fills the fixed 12-pixel pitch better
        bool shadow = false; // dark drop shadow one pixel down and right
    };

    // The character shown for an 8-bit code: ASCII, then Windows-1252 for
    // 128..159; 0 where that code page defines nothing (the cell stays empty).
    static char32_t unicodeFor(int code);

    static Canvas build(const Style& firstSet, const Style& secondSet);

    // Problems of a sheet read back from its file, empty when it is sound.
    // whiteGlyphs: every visible pixel must be pure white (no shadow).
    static std::vector<std::string> check(const RawImage& sheet, bool whiteGlyphs);

private:
    static void drawCell(Canvas& sheet, int cell, char32_t code, const Style& style);
};

#endif
